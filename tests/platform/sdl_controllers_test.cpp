// Game controllers on the real platform, driven by SDL's virtual joysticks:
// a pad's buttons and sticks reach the game as the keyboard's and mouse's
// commands, pads come and go while the game runs, and the player's own
// mapping file is read.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/sdl/sdl_platform.h"
#include "tests/common/temp_folder.h"

namespace nurariko {
namespace {

SdlOptions PadOptions(const std::string& mappings) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  // The offscreen window never has the focus, and SDL keeps a pad's events
  // from a game in the background.
  setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
  // No window surface through EGL on the offscreen driver: slow to load,
  // and it leaks inside the driver SDL unloads (SDL_Quit clears the hint).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SdlOptions o;
  o.fullscreen = false;
  o.controllerMappings = mappings;
  return o;
}

class SdlControllersTest : public ::testing::Test {
 protected:
  SdlControllersTest() : sdl_(PadOptions("")), p_(sdl_.platform()) { Events(); }
  ~SdlControllersTest() override {
    for (SDL_Joystick* j : pads_) SDL_JoystickClose(j);
    for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
      if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
  }

  // A controller with every button and axis SDL knows; its handle for setting them.
  SDL_Joystick* Plug() {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    EXPECT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* j = SDL_JoystickOpen(index);
    EXPECT_NE(j, nullptr) << SDL_GetError();
    pads_.push_back(j);
    return j;
  }
  std::vector<InputEvent> Events() {
    std::vector<InputEvent> out;
    InputEvent e;
    while (p_.input.NextEvent(e)) out.push_back(e);
    return out;
  }
  std::vector<int> KeysOf(const std::vector<InputEvent>& events) {
    std::vector<int> keys;
    for (const InputEvent& e : events)
      if (e.kind == InputEvent::Kind::KeyDown) keys.push_back(e.key);
    return keys;
  }
  void Button(SDL_Joystick* j, SDL_GameControllerButton b, bool down) {
    ASSERT_EQ(SDL_JoystickSetVirtualButton(j, b, down ? 1 : 0), 0) << SDL_GetError();
  }

  SdlPlatform sdl_;
  Platform& p_;
  std::vector<SDL_Joystick*> pads_;
};

TEST_F(SdlControllersTest, ButtonsGiveTheKeysCommandsAndShouldersTurn) {
  SDL_Joystick* pad = Plug();
  Events();  // the pad is opened as a game controller
  struct Case {
    SDL_GameControllerButton button;
    int key;
  };
  const Case cases[] = {{SDL_CONTROLLER_BUTTON_START, 16}, {SDL_CONTROLLER_BUTTON_X, 17},
                        {SDL_CONTROLLER_BUTTON_BACK, 27},  {SDL_CONTROLLER_BUTTON_Y, 89},
                        {SDL_CONTROLLER_BUTTON_B, 78},     {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 90},
                        {SDL_CONTROLLER_BUTTON_A, 32}};
  for (const Case& c : cases) {
    Button(pad, c.button, true);
    EXPECT_EQ(KeysOf(Events()), std::vector<int>{c.key}) << SDL_GameControllerGetStringForButton(c.button);
    Button(pad, c.button, false);
    EXPECT_TRUE(KeysOf(Events()).empty());
  }
  EXPECT_TRUE(p_.input.PadInUse());

  Button(pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
  Events();
  p_.input.PollMouse();
  EXPECT_TRUE(p_.input.MouseButtonDown(0));
  EXPECT_FALSE(p_.input.MouseButtonDown(1));
  Button(pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);
  ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767), 0);
  Events();
  p_.input.PollMouse();
  EXPECT_FALSE(p_.input.MouseButtonDown(0));
  EXPECT_TRUE(p_.input.MouseButtonDown(1)) << "a trigger held turns as the right button";
}

TEST_F(SdlControllersTest, TheLeftStickMovesTheAimAndASecondPadChangesNothing) {
  SDL_Joystick* pad = Plug();
  Events();
  ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767), 0);
  Events();
  SDL_Delay(30);
  const auto moved = Events();
  ASSERT_FALSE(moved.empty());
  EXPECT_EQ(moved.back().kind, InputEvent::Kind::MouseMove);
  EXPECT_GT(moved.back().x, 240);
  EXPECT_EQ(moved.back().y, 240);
  ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0), 0);
  Events();

  // Plugged in while the game runs: opened, but nothing moves and no command comes.
  SDL_Joystick* second = Plug();
  EXPECT_TRUE(Events().empty());
  SDL_Delay(30);
  EXPECT_TRUE(Events().empty());
  p_.input.PollMouse();
  EXPECT_FALSE(p_.input.MouseButtonDown(0) || p_.input.MouseButtonDown(1));
  // Both pads play; pulling one out lets go of what it held.
  Button(second, SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(KeysOf(Events()), std::vector<int>{32});
  Button(pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
  Events();
  SDL_JoystickClose(pad);
  pads_.erase(pads_.begin());
  SDL_JoystickDetachVirtual(0);
  Events();
  p_.input.PollMouse();
  EXPECT_FALSE(p_.input.MouseButtonDown(1)) << "the unplugged pad's shoulder is no longer held";
}

TEST(SdlControllerMappingsTest, ThePlayersMappingFileIsAddedAndAnOversizedOneIgnored) {
  const auto dir = testing::MakeUniqueTempDir("pads");
  struct Case {
    const char* guid;
    std::size_t padding;  // comment bytes after the line
    bool added;
  };
  const Case cases[] = {{"03000000aaaa0000bbbb000000000000", 0, true},
                        {"03000000cccc0000dddd000000000000", std::size_t(5) << 20, false}};
  for (const Case& c : cases) {
    const std::string file = (dir / "gamecontrollerdb.txt").string();
    {
      std::ofstream out(file, std::ios::trunc);
      out << "# the player's own pad\n" << c.guid << ",Test Pad,a:b3,b:b2,platform:Linux,\n";
      out << std::string(c.padding, '#');
    }
    SdlPlatform sdl(PadOptions(file));
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(c.guid));
    EXPECT_EQ(mapping != nullptr, c.added) << c.guid;
    if (mapping) {
      EXPECT_NE(std::string(mapping).find("Test Pad"), std::string::npos);
    }
    SDL_free(mapping);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace nurariko
