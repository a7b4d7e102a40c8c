// Game controllers through SDL's game-controller layer: every pad plugged
// in (at start or later) is opened, its buttons and axes go to the control
// mapper by their names, and one that is pulled out lets go of what it held.
#pragma once

#include <string>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace nurariko {

class ControlMapper;

class SdlControllers {
 public:
  // Starts SDL's game-controller subsystem and adds the mappings of
  // `userMappingFile` (one controller a line, as SDL writes them) to its
  // own; a missing, unreadable or oversized file adds none. Without the
  // subsystem no controller is seen and nothing fails.
  explicit SdlControllers(const std::string& userMappingFile);
  ~SdlControllers();
  SdlControllers(const SdlControllers&) = delete;
  SdlControllers& operator=(const SdlControllers&) = delete;

  // Handles a controller event; true when it was one. `code` is the game's
  // key code it gives, 0 for none.
  bool Handle(const SDL_Event& e, ControlMapper& mapper, int& code);
  int Open() const { return int(open_.size()); }

 private:
  void Attach(int deviceIndex);
  void Detach(int instanceId, ControlMapper& mapper);

  bool started_ = false;
  std::vector<_SDL_GameController*> open_;
};

// The most a user mapping file may hold; SDL's community list is well under it.
inline constexpr std::size_t kControllerMappingCap = std::size_t(4) << 20;

}  // namespace nurariko
