/*
 * Looks a key up in two stages: a switch for keys handled one by one, then range checks that index
 * small tables of names.
 */
#include "platform/sdl/key_names.h"

#include <SDL_keyboard.h>

namespace nurariko {

// Each result is a string literal, so it outlives the call and must not be freed.
const char* BindableKeyName(std::int32_t key) {
  static constexpr const char* kLetters[26] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                               "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                               "S", "T", "U", "V", "W", "X", "Y", "Z"};
  static constexpr const char* kDigits[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  static constexpr const char* kPad[10] = {"KP0", "KP1", "KP2", "KP3", "KP4",
                                           "KP5", "KP6", "KP7", "KP8", "KP9"};
  switch (key) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return "Shift";
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return "Ctrl";
    case SDLK_ESCAPE:
      return "Esc";
    case SDLK_SPACE:
      return "Space";
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return "Enter";
    case SDLK_BACKSPACE:
      return "Backspace";
    case SDLK_LEFT:
      return "LeftArrow";
    case SDLK_RIGHT:
      return "RightArrow";
    case SDLK_UP:
      return "UpArrow";
    case SDLK_DOWN:
      return "DownArrow";
    // SDL numbers keypad 0 after keypad 9, so the range check below would miss it.
    case SDLK_KP_0:
      return kPad[0];
    default:
      break;
  }
  // SDLK_KP_8 lies 7 past SDLK_KP_1, giving index 8.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return kPad[1 + (key - SDLK_KP_1)];
  if (key >= SDLK_0 && key <= SDLK_9) return kDigits[key - SDLK_0];
  if (key >= SDLK_a && key <= SDLK_z) return kLetters[key - SDLK_a];
  if (key >= 'A' && key <= 'Z') return kLetters[key - 'A'];
  // An empty string rather than null, so the result can be read without a null test.
  return "";
}

}  // namespace nurariko
