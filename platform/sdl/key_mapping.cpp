/*
 * Translates key symbols through a switch for the named keys, then by range arithmetic for digits
 * and letters, and separately recognises the display-mode shortcuts.
 */
#include "platform/sdl/key_mapping.h"

#include <SDL_keyboard.h>

namespace nurariko {

int VirtualKeyFromSdl(std::int32_t key) {
  switch (key) {
    case SDLK_ESCAPE:
      return 27;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return 16;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return 17;
    case SDLK_SPACE:
      return 32;
    case SDLK_TAB:
      return 9;
    case SDLK_PAGEUP:
      return 33;
    case SDLK_PAGEDOWN:
      return 34;
    case SDLK_LEFT:
      return 37;
    case SDLK_RIGHT:
      return 39;
    default:
      break;
  }
  if (key >= SDLK_0 && key <= SDLK_9) return 48 + (key - SDLK_0);
  // SDL's letter symbols are lowercase ASCII, so 'c' gives 65 + 2 = 67.
  if (key >= SDLK_a && key <= SDLK_z) return 65 + (key - SDLK_a);
  if (key >= 'A' && key <= 'Z') return key;
  return 0;
}

bool IsDisplayModeToggle(std::int32_t key, std::uint16_t modifiers) {
  if (key == SDLK_F11) return true;
  // KMOD_ALT covers both Alt bits, so either Alt key will do.
  return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (modifiers & KMOD_ALT);
}

}  // namespace nurariko
