#include "platform/sdl/sdl_input.h"

#include <SDL.h>

#include "platform/sdl/key_mapping.h"
#include "platform/sdl/sdl_display.h"

namespace nurariko {

void SdlInput::PollMouse() {
  SDL_PumpEvents();
  const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
  held_ = {(buttons & SDL_BUTTON_LMASK) != 0, (buttons & SDL_BUTTON_RMASK) != 0};
}

bool SdlInput::NextEvent(InputEvent& event) {
  SDL_Event e;
  while (SDL_PollEvent(&e))
    if (Translate(e, event)) return true;
  return false;
}

bool SdlInput::Translate(const SDL_Event& e, InputEvent& out) {
  switch (e.type) {
    case SDL_KEYDOWN: {
      if (IsDisplayModeToggle(e.key.keysym.sym, e.key.keysym.mod)) {
        if (!e.key.repeat) display_.ToggleFullscreen();
        return false;
      }
      const int key = VirtualKeyFromSdl(e.key.keysym.sym);
      if (key == 0) return false;
      out = InputEvent{InputEvent::Kind::KeyDown, key};
      return true;
    }
    case SDL_MOUSEMOTION:
      out = InputEvent{InputEvent::Kind::MouseMove, 0, e.motion.x, e.motion.y};
      display_.ToPicture(out.x, out.y);
      return true;
    case SDL_MOUSEBUTTONDOWN: {
      MouseButton button;
      if (e.button.button == SDL_BUTTON_LEFT)
        button = MouseButton::Left;
      else if (e.button.button == SDL_BUTTON_RIGHT)
        button = MouseButton::Right;
      else if (e.button.button == SDL_BUTTON_MIDDLE)
        button = MouseButton::Middle;
      else
        return false;
      out = InputEvent{InputEvent::Kind::MouseDown, 0, e.button.x, e.button.y, button};
      display_.ToPicture(out.x, out.y);
      return true;
    }
    case SDL_QUIT:
      out = InputEvent{InputEvent::Kind::Close};
      return true;
    case SDL_RENDER_TARGETS_RESET:
      display_.OnTargetsReset();
      return false;
    case SDL_RENDER_DEVICE_RESET:
      display_.OnDeviceReset();
      return false;
    default:
      return false;
  }
}

}  // namespace nurariko
