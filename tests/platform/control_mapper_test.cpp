// The control mapper alone: key codes, held turning, and aiming speeds.
#include "platform/controls/control_mapper.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nurariko {
namespace {

// A command is what KeyDown or PadButton returns, and 0 means none. Turning is no command but a
// state, asked for with TurnHeld.
TEST(ControlMapperTest, KeysAndButtonsGiveTheirCommandsAndGivenAwayKeysNothing) {
  ControlMapper m;
  EXPECT_EQ(m.KeyDown("Shift", 16), 16);
  EXPECT_EQ(m.KeyDown("Q", 81), 81) << "a key of no command passes as it is";
  EXPECT_EQ(m.KeyDown("", 9), 9);
  EXPECT_EQ(m.KeyDown("LeftArrow", 0), 0);
  EXPECT_TRUE(m.TurnHeld(0));
  m.KeyUp("LeftArrow");
  EXPECT_FALSE(m.TurnHeld(0));

  // Each action has two slots, and an empty name leaves a slot unused.
  ControlBindings b = DefaultBindings();
  b.keys[std::size_t(ControlAction::Start)] = {"Enter", ""};
  b.pad[std::size_t(ControlAction::Fire)] = {"x", ""};
  b.pad[std::size_t(ControlAction::Pause)] = {"", ""};
  m.SetBindings(b);
  EXPECT_EQ(m.KeyDown("Enter", 0), 16);
  // Shift's own code is 16 too, so passing it through as Q's 81 was would still give the command
  // that has moved to Enter.
  EXPECT_EQ(m.KeyDown("Shift", 16), 0) << "Shift was given away";
  EXPECT_EQ(m.PadButton(3, "x", true), 32);
  EXPECT_EQ(m.PadButton(3, "x", true), 0) << "a held button is one command";
  EXPECT_EQ(m.PadButton(3, "a", true), 0);
  EXPECT_TRUE(m.PadInUse());
  m.PointerMoved(10, 10);
  EXPECT_FALSE(m.PadInUse());
}

TEST(ControlMapperTest, TriggersAreButtonsPastHalfWayAndAnUnpluggedPadLetsGo) {
  ControlMapper m;
  EXPECT_EQ(m.PadAxis(1, "righttrigger", 12000), 0);
  EXPECT_FALSE(m.TurnHeld(1));
  m.PadAxis(1, "righttrigger", 20000);
  EXPECT_TRUE(m.TurnHeld(1));
  // 10000 is less than the 12000 that did not press above: a held trigger lets go at a lower value
  // than it presses at.
  m.PadAxis(1, "righttrigger", 10000);
  EXPECT_TRUE(m.TurnHeld(1)) << "no chatter just under half way";
  m.PadAxis(1, "righttrigger", 0);
  EXPECT_FALSE(m.TurnHeld(1));
  m.PadButton(2, "leftshoulder", true);
  EXPECT_TRUE(m.TurnHeld(0));
  // An unplugged pad sends no release, so without this call the turn would stay held.
  m.PadRemoved(2);
  EXPECT_FALSE(m.TurnHeld(0));
}

// Pixels the aim moves in a second of 25 ms steps.
double MovedInASecond(ControlMapper& m) {
  int x = 0, y = 0;
  m.PointerMoved(240, 240);
  for (std::uint32_t t = 0; t <= 1000; t += 25) m.Aim(t, x, y);
  return std::hypot(x - 240, y - 240);
}

TEST(ControlMapperTest, SticksAimFastAndFineAndRestInTheirDeadZone) {
  ControlMapper m;
  int x = 0, y = 0;
  m.PadAxis(0, "leftx", 6000);
  EXPECT_FALSE(m.Aim(0, x, y)) << "a stick at rest near its centre";
  EXPECT_FALSE(m.PadInUse());
  m.PadAxis(0, "leftx", 32767);
  const double fast = MovedInASecond(m);
  // The left stick goes back to rest first, so that the second run measures the right stick alone.
  m.PadAxis(0, "leftx", 0);
  m.PadAxis(0, "righty", -32767);
  const double fine = MovedInASecond(m);
  EXPECT_GT(fast, 200);
  EXPECT_LT(fine, 100);
  EXPECT_GT(fine, 40);
  m.PadAxis(0, "righty", 0);
  m.PadAxis(0, "lefty", 32767);
  m.PointerMoved(240, 240);
  // At over 200 pixels a second, five seconds would carry the aim some 1000 pixels; only the limit
  // of 239 from the centre stops it.
  for (std::uint32_t t = 0; t < 5000; t += 25) m.Aim(t, x, y);
  EXPECT_EQ(x, 240);
  EXPECT_LT(y, 480) << "the aim stays inside the arena";
  EXPECT_LE((y - 240) * (y - 240), 239 * 239);
}

TEST(ControlMapperTest, AHeldAimKeyStartsSlowAndSpeedsUp) {
  ControlMapper m;
  int x = 0, y = 0;
  m.KeyDown("L", 76);
  m.Aim(0, x, y);
  // The way after a single Aim call, as for a short tap; the loop then holds the key for a second.
  const int first = x - 240;
  for (std::uint32_t t = 25; t <= 1000; t += 25) m.Aim(t, x, y);
  EXPECT_LE(first, 2) << "a tap nudges";
  EXPECT_GT(x - 240, 100);
}

}  // namespace
}  // namespace nurariko
