// Whole games played without a mouse: a controller alone, and the keyboard
// with the player's own keys from settei.ini.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "tests/scenarios/scenario_support.h"

namespace nurariko::scenario {
namespace {

int Angle(const nlohmann::json& s) { return s["Shark"]["Angle"].get<int>(); }

// Whether the last frame drew this texture.
bool Drawn(Scenario& sc, const std::unique_ptr<Texture>& texture) {
  for (const OverlayQuad& q : sc.platform().LastFrame())
    if (q.texture == texture.get()) return true;
  return false;
}

TEST(Controls, ThePanelShowsThePadsButtonsWhileAPadIsUsed) {
  Scenario sc;
  const DisplayObjects& d = sc.game().s.display;
  sc.Run("wait 100");
  EXPECT_TRUE(Drawn(sc, d.InstructionsTexture));
  sc.Run("pad press start\nwait 1");
  EXPECT_TRUE(Drawn(sc, d.PadInstructionsTexture));
  EXPECT_FALSE(Drawn(sc, d.InstructionsTexture));
  sc.Run("mouse 200 200\nwait 1");
  EXPECT_TRUE(Drawn(sc, d.InstructionsTexture)) << "the mouse brings the keyboard's panel back";
}

// Both panels name the player's own keys and buttons from settei.ini: two
// settings that differ in the fire button differ in the fire row and nowhere
// else below the title; with nothing moved the generated pictures stay.
TEST(Controls, ThePanelsShowTheKeysAndButtonsChosenInTheSettings) {
  auto withControls = [](const char* controls) {
    const fs::path data = FreshDataCopy();
    std::ofstream(data / "settei.ini") << "[Controls]\n" << controls;
    return std::make_unique<Scenario>(7, data);
  };
  Scenario plain;
  const auto one = withControls("FirePad=rightstick\nMusicPad=a\nFire=Enter\n");
  const auto two = withControls("FirePad=leftstick\nMusicPad=a\nFire=Backspace\n");
  auto band = [](const std::unique_ptr<Texture>& t, int top) {
    std::vector<Colour> out;
    for (int y = top; y < top + 17; ++y)
      for (int x = 0; x < t->Width(); ++x) out.push_back(t->Pixel(x, y));
    return out;
  };
  const DisplayObjects& d0 = plain.game().s.display;
  const DisplayObjects& d1 = one->game().s.display;
  const DisplayObjects& d2 = two->game().s.display;
  // Pad panel lines start at 28 + 17 n: fire / pause on the fourth, start on the fifth.
  EXPECT_EQ(band(d1.PadInstructionsTexture, 5), band(d0.PadInstructionsTexture, 5)) << "the title stays";
  EXPECT_NE(band(d1.PadInstructionsTexture, 79), band(d0.PadInstructionsTexture, 79));
  EXPECT_NE(band(d1.PadInstructionsTexture, 79), band(d2.PadInstructionsTexture, 79));
  for (int top : {28, 45, 62, 96, 113, 130})
    EXPECT_EQ(band(d1.PadInstructionsTexture, top), band(d2.PadInstructionsTexture, top))
        << "line at " << top;
  // Keyboard panel: fire on the third line, start on the fourth.
  EXPECT_NE(band(d1.InstructionsTexture, 62), band(d2.InstructionsTexture, 62));
  EXPECT_EQ(band(d1.InstructionsTexture, 79), band(d2.InstructionsTexture, 79));
  EXPECT_NE(band(d1.InstructionsTexture, 62), band(d0.InstructionsTexture, 62));

  one->Run("wait 100\npad press start\nwait 1");
  EXPECT_TRUE(Drawn(*one, d1.PadInstructionsTexture));
}

TEST(Controls, APadAloneStartsAimsTurnsFiresPausesAndQuitsWithASave) {
  Scenario sc;
  sc.Run("wait 100\npad press start\npad release start\nwait 1");
  auto s = sc.State();
  ASSERT_EQ(s["GamePhase"], "Playing");

  sc.Run("pad axis leftx 32767\npad axis lefty -20000\nwait 8\npad axis leftx 0\npad axis lefty 0\nwait 1");
  const auto aimed = sc.State();
  EXPECT_GT(aimed["Target"]["X"].get<int>(), 260);
  EXPECT_LT(aimed["Target"]["Y"].get<int>(), 235);
  sc.Run("pad axis rightx -32767\nwait 8\npad axis rightx 0\nwait 1");
  const int fine = aimed["Target"]["X"].get<int>() - sc.State()["Target"]["X"].get<int>();
  EXPECT_GT(fine, 0);
  EXPECT_LT(fine, aimed["Target"]["X"].get<int>() - 240) << "the right stick aims finer";

  s = sc.State();
  sc.Run("pad press leftshoulder\nwait 5\npad release leftshoulder");
  EXPECT_EQ((Angle(s) - Angle(sc.State()) + 360) % 360, 10) << "counter-clockwise as the left button";
  s = sc.State();
  sc.Run("pad axis righttrigger 32767\nwait 5\npad axis righttrigger 0");
  EXPECT_EQ((Angle(sc.State()) - Angle(s) + 360) % 360, 10) << "clockwise as the right button";

  sc.Run("pad press a\nwait 1\npad release a");
  s = sc.State();
  EXPECT_EQ(s["Sounds"], nlohmann::json::array({0})) << "the shot";
  EXPECT_TRUE(s["Bullet"][0]["Active"].get<bool>());

  sc.Run("pad press x\nwait 1\npad release x");
  EXPECT_EQ(sc.State()["GamePhase"], "Paused");
  sc.Run("pad press x\nwait 1\npad release x");
  EXPECT_EQ(sc.State()["GamePhase"], "Playing");
  const bool music = sc.State()["Music"]["MusicOn"].get<bool>();
  sc.Run("pad press rightstick\nwait 1\npad release rightstick");
  EXPECT_NE(sc.State()["Music"]["MusicOn"].get<bool>(), music);

  // A second pad plugged in mid-game, sticks and triggers at rest: nothing changes.
  s = sc.State();
  sc.Run("pad 1 axis leftx 0\npad 1 axis lefty 0\npad 1 axis lefttrigger 0\nwait 5");
  const auto after = sc.State();
  EXPECT_EQ(after["Target"], s["Target"]);
  EXPECT_EQ(Angle(after), Angle(s));
  EXPECT_EQ(after["GamePhase"], "Playing");

  sc.Run("pad press back\nwait 1\npad release back");
  EXPECT_EQ(sc.State()["GamePhase"], "QuitPrompt");
  sc.Run("pad 1 press y\nwait 1");
  EXPECT_TRUE(sc.State()["Closed"].get<bool>()) << "saved and closed";

  // The next run asks whether to go on; the pad answers both ways.
  sc.Start(7);
  sc.Run("wait 100");
  ASSERT_EQ(sc.State()["GamePhase"], "ResumePrompt");
  sc.Run("pad press y\npad release y\nwait 1");
  s = sc.State();
  EXPECT_EQ(s["GamePhase"], "Ready");
  EXPECT_EQ(s["ResumeState"], 1);
  sc.Run("pad press b\npad release b\nwait 1");
  EXPECT_EQ(sc.State()["ResumeState"], 2);
  sc.Run("pad press start\npad release start\nwait 1\npad press back\npad release back\nwait 1");
  EXPECT_EQ(sc.State()["GamePhase"], "QuitPrompt");
  sc.Run("pad press b\nwait 1");
  EXPECT_TRUE(sc.State()["Closed"].get<bool>()) << "closed without saving";
}

TEST(Controls, TheKeyboardAloneTurnsAndAims) {
  Scenario sc;
  sc.Run("wait 100\nkey shift\nwait 1");
  auto s = sc.State();
  sc.Run("hold rightarrow\nwait 4\nrelease rightarrow\nhold a\nwait 1\nrelease a");
  EXPECT_EQ((Angle(sc.State()) - Angle(s) + 360) % 360, 6);
  sc.Run("hold k\nhold j\nwait 20\nrelease k\nrelease j\nwait 1");
  s = sc.State();
  EXPECT_GT(s["Target"]["Y"].get<int>(), 260);
  EXPECT_LT(s["Target"]["X"].get<int>(), 220);
  sc.Run("hold space\nwait 1\nrelease space");
  EXPECT_EQ(sc.State()["Sounds"], nlohmann::json::array({0}));
}

TEST(Controls, KeysAndButtonsChosenInTheSettingsAreUsedAndAConflictingChoiceRefused) {
  const fs::path data = FreshDataCopy();
  // Start moves to Enter and Fire to the right shoulder, which turns the shark: refused.
  std::ofstream(data / "settei.ini") << "[Controls]\nStart=Enter\nFirePad=rightshoulder\n";
  Scenario sc(7, data);
  sc.Run("wait 100\nhold shift\nwait 1\nrelease shift");
  EXPECT_EQ(sc.State()["GamePhase"], "Ready") << "Shift was given away";
  sc.Run("hold enter\nwait 1\nrelease enter");
  EXPECT_EQ(sc.State()["GamePhase"], "Playing");
  const int angle = Angle(sc.State());
  sc.Run("pad press rightshoulder\nwait 3\npad release rightshoulder");
  EXPECT_EQ(sc.State()["Sounds"], nlohmann::json::array()) << "the refused choice does not fire";
  EXPECT_EQ(Angle(sc.State()), (angle + 6) % 360);
  sc.Run("pad press a\nwait 1");
  EXPECT_EQ(sc.State()["Sounds"], nlohmann::json::array({0})) << "A still fires";
}

}  // namespace
}  // namespace nurariko::scenario
