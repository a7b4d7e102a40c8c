// Window events as the game's input events, and the polled mouse buttons.
#pragma once

#include <array>

#include "platform/platform.h"

union SDL_Event;

namespace nurariko {

class SdlDisplay;

class SdlInput : public Input {
 public:
  explicit SdlInput(SdlDisplay& display) : display_(display) {}

  void PollMouse() override;
  bool MouseButtonDown(int n) const override { return n >= 0 && n < 2 && held_[std::size_t(n)]; }
  bool NextEvent(InputEvent& event) override;

 private:
  // The game's event for an SDL event; false for events the platform
  // handles itself or the game ignores.
  bool Translate(const SDL_Event& e, InputEvent& out);

  SdlDisplay& display_;
  std::array<bool, 2> held_{};
};

}  // namespace nurariko
