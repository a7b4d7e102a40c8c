/*
 * Checks the key and pad button choices kept in a settings file: the defaults, reading with
 * fallback, writing back, and the message for a clash. FindConflict ties the tests together, since
 * an empty string from it means that no key or button serves two actions. Tests that need a file
 * make their own temporary folder, so nothing carries over between them.
 */
#include "common/control_bindings.h"

#include <gtest/gtest.h>

#include "common/profile_file.h"
#include "tests/common/temp_folder.h"

namespace nurariko {
namespace {

using testing::TempFolder;
using Slots = std::array<std::string, kBindingSlots>;

// The binding arrays are indexed by action, and a scoped enum needs an explicit cast for that.
std::size_t A(ControlAction a) { return std::size_t(a); }

TEST(ControlBindingsTest, TheDefaultsGiveTheGamesOwnKeysAndNoKeyOrButtonTwice) {
  const ControlBindings d = DefaultBindings();
  EXPECT_EQ(FindConflict(d), "");
  const std::pair<ControlAction, const char*> keys[] = {
      {ControlAction::Start, "Shift"}, {ControlAction::Pause, "Ctrl"}, {ControlAction::Quit, "Esc"},
      {ControlAction::Yes, "Y"},       {ControlAction::No, "N"},       {ControlAction::Music, "Z"},
      {ControlAction::Fire, "Space"}};
  for (const auto& [action, key] : keys) {
    EXPECT_EQ(d.keys[A(action)][0], key);
    // The virtual key is held both with the action and in the list of bindable keys; the two must
    // agree for each default.
    EXPECT_EQ(ActionInfo(action).virtualKey, BindableKeys()[std::size_t(KeyIndex(key))].virtualKey) << key;
  }
}

TEST(ControlBindingsTest, StoredChoicesAreReadAndConflictingOnesRefused) {
  struct Case {
    const char* file;
    ControlAction action;
    bool pad;
    Slots expected;
  };
  // Section and setting names match in any case and spaces around key names are dropped, but the
  // key names themselves must match exactly. An empty value clears the action, while a refused one
  // brings back its default. Clashes are judged on the whole file: Fire=Shift holds only because
  // Start moves to Enter.
  const Case cases[] = {
      {"", ControlAction::Start, false, {"Shift", ""}},
      {"[Controls]\nStart=Enter\n", ControlAction::Start, false, {"Enter", ""}},
      {"[controls]\nturnleft = Q , W\n", ControlAction::TurnLeft, false, {"Q", "W"}},
      {"[Controls]\nFire=\n", ControlAction::Fire, false, {"", ""}},  // given nothing
      {"[Controls]\nFirePad=back\nQuitPad=guide\n",
       ControlAction::Fire,
       true,
       {"a", ""}},                                                                    // Back stays Esc's
      {"[Controls]\nFirePad=rightshoulder\n", ControlAction::Fire, true, {"a", ""}},  // a turning button
      {"[Controls]\nFirePad=rightshoulder\n",
       ControlAction::TurnRight,
       true,
       {"rightshoulder", "righttrigger"}},
      {"[Controls]\nFire=Enter\nStart=Enter\n", ControlAction::Start, false, {"Shift", ""}},
      {"[Controls]\nFire=Enter\nStart=Enter\n", ControlAction::Fire, false, {"Space", ""}},
      {"[Controls]\nFire=Shift\nStart=Enter\n", ControlAction::Fire, false, {"Shift", ""}},  // freed by Start
      {"[Controls]\nFire=Q,Q\n", ControlAction::Fire, false, {"Space", ""}},
      {"[Controls]\nFire=A,B,C\n", ControlAction::Fire, false, {"Space", ""}},
      {"[Controls]\nFire=shift\n", ControlAction::Fire, false, {"Space", ""}},  // names keep their case
      {"[Controls]\nFire=Tab\n", ControlAction::Fire, false, {"Space", ""}},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    const ControlBindings b = ReadBindings(ProfileFile(dir.Write("settei.ini", c.file)));
    EXPECT_EQ((c.pad ? b.pad : b.keys)[A(c.action)], c.expected) << c.file;
    // Falling back to a default must not itself create a clash with a choice that was accepted.
    EXPECT_EQ(FindConflict(b), "") << c.file;
  }
}

TEST(ControlBindingsTest, WhatIsWrittenReadsBackTheSame) {
  TempFolder dir;
  // The unrelated Font entry is there to show that writing the bindings leaves other sections
  // alone.
  ProfileFile file(dir.Write("settei.ini", "[Font]\nName=x\n"));
  ControlBindings b = DefaultBindings();
  b.keys[A(ControlAction::Fire)] = {"Enter", "Space"};
  // Cleared slots must read back as cleared, not as the default key.
  b.keys[A(ControlAction::Music)] = {"", ""};
  b.pad[A(ControlAction::Pause)] = {"misc1", ""};
  b.pad[A(ControlAction::AimUp)] = {"dpup", "paddle1"};
  WriteBindings(file, b);
  EXPECT_EQ(ReadBindings(file), b);
  EXPECT_EQ(file.ReadString("Font", "Name", ""), "x");
  EXPECT_EQ(file.ReadString(kControlsSection, "Fire", ""), "Enter,Space");
}

TEST(ControlBindingsTest, AConflictIsNamedInJapanese) {
  ControlBindings b = DefaultBindings();
  // Shift is still the default for Start, so giving it to Fire makes the clash.
  b.keys[A(ControlAction::Fire)] = {"Shift", ""};
  EXPECT_EQ(FindConflict(b), "キー「Shift」が「開始・次の問題」と「発射」の両方に割り当てられています。");
  b = DefaultBindings();
  b.pad[A(ControlAction::Yes)] = {"a", ""};
  EXPECT_EQ(FindConflict(b), "ボタン「A（下）」が「はい」と「発射」の両方に割り当てられています。");
}

}  // namespace
}  // namespace nurariko
