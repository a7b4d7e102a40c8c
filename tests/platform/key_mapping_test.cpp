/*
 * Checks by table which key code an SDL key gives, with 0 for a key that has none, and which key
 * strokes switch the display mode.
 */
#include "platform/sdl/key_mapping.h"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

namespace nurariko {
namespace {

TEST(KeyMapping, SdlKeysBecomeWindowsVirtualKeys) {
  struct Case {
    SDL_Keycode sdl;
    int vk;
  };
  // SDL names letters by their small character, so 97 for a becomes 65. 'A' - 1 and SDLK_z + 1
  // probe beside the letters.
  const Case cases[] = {
      {SDLK_ESCAPE, 27}, {SDLK_LSHIFT, 16},   {SDLK_RSHIFT, 16}, {SDLK_LCTRL, 17}, {SDLK_RCTRL, 17},
      {SDLK_SPACE, 32},  {SDLK_a, 65},        {SDLK_n, 78},      {SDLK_y, 89},     {SDLK_z, 90},
      {SDLK_0, 48},      {SDLK_9, 57},        {SDLK_RETURN, 0},  {SDLK_F11, 0},    {SDLK_LALT, 0},
      {SDLK_KP_1, 0},    {SDLK_UP, 0},        {SDLK_TAB, 9},     {'A' - 1, 0},     {SDLK_z + 1, 0},
      {SDLK_PAGEUP, 33}, {SDLK_PAGEDOWN, 34}, {SDLK_LEFT, 37},   {SDLK_RIGHT, 39},
  };
  for (const Case& c : cases) EXPECT_EQ(VirtualKeyFromSdl(c.sdl), c.vk) << "keycode " << c.sdl;
}

TEST(KeyMapping, AltEnterAndF11SwitchTheDisplayMode) {
  EXPECT_TRUE(IsDisplayModeToggle(SDLK_F11, KMOD_NONE));
  EXPECT_TRUE(IsDisplayModeToggle(SDLK_RETURN, KMOD_LALT));
  // Num Lock must not hide Alt: the modifiers are separate bits.
  EXPECT_TRUE(IsDisplayModeToggle(SDLK_RETURN, KMOD_RALT | KMOD_NUM));
  EXPECT_FALSE(IsDisplayModeToggle(SDLK_RETURN, KMOD_NONE));
  EXPECT_FALSE(IsDisplayModeToggle(SDLK_z, KMOD_LALT));
}

}  // namespace
}  // namespace nurariko
