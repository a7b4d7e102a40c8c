// Window events as the game's input events, and the polled mouse buttons.
#pragma once

#include <array>
#include <string>

#include "platform/controls/control_mapper.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_controllers.h"

union SDL_Event;

namespace nurariko {

class SdlDisplay;

class SdlInput : public Input {
 public:
  // `controllerMappings`: the player's gamecontrollerdb.txt (may be missing).
  SdlInput(SdlDisplay& display, const std::string& controllerMappings)
      : display_(display), controllers_(controllerMappings) {}

  void PollMouse() override;
  bool MouseButtonDown(int n) const override { return n >= 0 && n < 2 && held_[std::size_t(n)]; }
  bool NextEvent(InputEvent& event) override;
  void SetBindings(const ControlBindings& bindings) override { mapper_.SetBindings(bindings); }
  bool PadInUse() const override { return mapper_.PadInUse(); }

 private:
  // The game's event for an SDL event; false for events the platform
  // handles itself or the game ignores.
  bool Translate(const SDL_Event& e, InputEvent& out);

  bool KeyCommand(int code, InputEvent& out);

  SdlDisplay& display_;
  SdlControllers controllers_;
  ControlMapper mapper_;
  std::array<bool, 2> held_{};
  bool aimSent_ = false;  // one aim move per round of message processing
};

}  // namespace nurariko
