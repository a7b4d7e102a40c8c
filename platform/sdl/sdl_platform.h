// The real platform over SDL2, SDL2_mixer, SDL2_ttf, SDL2_image and fontconfig.
#pragma once

#include <memory>
#include <string>

#include "common/window_settings.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_display.h"

namespace nurariko {

struct SdlOptions {
  bool fullscreen = true;          // desktop full screen, letterboxed; else a window
  std::string iconFile;            // PNG picture of the window's icon; none when empty
  std::string controllerMappings;  // the player's gamecontrollerdb.txt; none when empty
  WindowPlacement window;          // the window's size, and whether maximised (not its full screen)
  PictureComposition composition = PictureComposition::Automatic;
};

class SdlPlatform {
 public:
  // Halts with a clear message when the display cannot be opened, and when
  // SDL found no display and fell back to a driver that shows nothing while
  // nobody asked for one through SDL_VIDEODRIVER. Without an audio device
  // every sound and piece of music is silent.
  explicit SdlPlatform(const SdlOptions& options);
  ~SdlPlatform();
  Platform& platform();
  // The window's size and state now, to be remembered for the next start.
  WindowPlacement Placement() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace nurariko
