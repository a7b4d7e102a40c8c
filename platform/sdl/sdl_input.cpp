/*
 * Drains SDL's event queue one event at a time and returns to the game only those it can use.
 * Controllers see each event first; the rest go by type to the key mapper or the display. Once the
 * queue is empty, one aim move may follow before the round ends.
 */
#include "platform/sdl/sdl_input.h"

#include <SDL.h>

#include "platform/sdl/key_mapping.h"
#include "platform/sdl/key_names.h"
#include "platform/sdl/sdl_display.h"

namespace nurariko {

void SdlInput::PollMouse() {
  // SDL_GetMouseState reads a cached state, so pump first; the events stay queued for NextEvent.
  SDL_PumpEvents();
  const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
  held_ = {(buttons & SDL_BUTTON_LMASK) != 0 || mapper_.TurnHeld(0),
           (buttons & SDL_BUTTON_RMASK) != 0 || mapper_.TurnHeld(1)};
}

bool SdlInput::NextEvent(InputEvent& event) {
  SDL_Event e;
  while (SDL_PollEvent(&e))
    if (Translate(e, event)) return true;
  // The sticks and held aim keys move the pointer once each time the game
  // takes its messages, after everything that was queued.
  int x = 0, y = 0;
  // After an aim move, the next call that finds the queue empty skips Aim, clears the flag and
  // returns false. Without this, a caller looping until false might never finish while a stick is
  // held.
  if (!aimSent_ && mapper_.Aim(SDL_GetTicks(), x, y)) {
    aimSent_ = true;
    event = InputEvent{InputEvent::Kind::MouseMove, 0, x, y};
    return true;
  }
  aimSent_ = false;
  return false;
}

bool SdlInput::KeyCommand(int code, InputEvent& out) {
  if (code == 0) return false;
  out = InputEvent{InputEvent::Kind::KeyDown, code};
  return true;
}

bool SdlInput::Translate(const SDL_Event& e, InputEvent& out) {
  int padCode = 0;
  // An event the controllers handle stops here, even when its code is 0 and gives the game
  // nothing.
  if (controllers_.Handle(e, mapper_, padCode)) return KeyCommand(padCode, out);
  switch (e.type) {
    case SDL_KEYDOWN: {
      if (IsDisplayModeToggle(e.key.keysym.sym, e.key.keysym.mod)) {
        // Repeats are swallowed, or holding the key would keep flipping the mode.
        if (!e.key.repeat) display_.ToggleFullscreen();
        return false;
      }
      return KeyCommand(
          mapper_.KeyDown(BindableKeyName(e.key.keysym.sym), VirtualKeyFromSdl(e.key.keysym.sym)), out);
    }
    case SDL_KEYUP:
      mapper_.KeyUp(BindableKeyName(e.key.keysym.sym));
      return false;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) mapper_.ReleaseKeys();
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) display_.OnWindowChanged();
      return false;
    case SDL_MOUSEMOTION:
      out = InputEvent{InputEvent::Kind::MouseMove, 0, e.motion.x, e.motion.y};
      display_.ToPicture(out.x, out.y);
      // The mapper gets picture positions, as Aim's results go out without ToPicture.
      mapper_.PointerMoved(out.x, out.y);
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
      // Presses over the black bars are passed on too, with positions outside the picture.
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
