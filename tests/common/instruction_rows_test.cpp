// The controls panel's rows as the bindings name keys and buttons.
#include "common/instruction_rows.h"

#include <gtest/gtest.h>

namespace nurariko {
namespace {

using A = ControlAction;

TEST(InstructionRows, TheDefaultsReadAsTheSpecsKeysAndACommonPadsButtons) {
  const auto keys = InstructionRows(DefaultBindings(), false);
  const std::vector<InstructionRow> expectedKeys = {
      {"左ボタン/右ボタン", "サメの向きを変える", true, "", ""},
      {"中ボタン・スペース", "発射", false, "", ""},
      {"Shift", "開始・次の問題", false, "", ""},
      {"Ctrl", "一時停止", false, "", ""},
      {"Esc", "終了", false, "", ""},
      {"Z", "BGM", false, "", ""},
  };
  EXPECT_EQ(keys, expectedKeys);
  // The last two fields hold a second command sharing the row, as 一時停止 does beside 発射; the
  // keyboard rows leave both empty.
  const std::vector<InstructionRow> expectedPad = {
      {"LB/RB・LT/RT", "サメの向きを変える", true, "", ""},
      {"スティック・十字", "照準", false, "", ""},
      {"A", "発射", false, "X", "一時停止"},
      {"Start", "開始・次の問題", false, "", ""},
      {"Back", "終了", false, "R3", "BGM"},
      {"Y", "はい", false, "B", "いいえ"},
  };
  EXPECT_EQ(InstructionRows(DefaultBindings(), true), expectedPad);
}

TEST(InstructionRows, RowsNameWhatIsBound) {
  ControlBindings b = DefaultBindings();
  b.pad[std::size_t(A::Fire)] = {"rightstick", "a"};
  b.pad[std::size_t(A::Music)] = {"", ""};
  // Left and right are paired slot by slot: the default LB/RB・LT/RT loses its second pair once
  // both second slots are empty.
  b.pad[std::size_t(A::TurnLeft)] = {"leftshoulder", ""};
  b.pad[std::size_t(A::TurnRight)] = {"rightshoulder", ""};
  // One extra button on one direction is enough to stop the four collapsing into 十字, so each is
  // then spelled out, with P1 right after 十字↑.
  b.pad[std::size_t(A::AimUp)] = {"dpup", "paddle1"};
  b.keys[std::size_t(A::Fire)] = {"Enter", ""};
  b.keys[std::size_t(A::Start)] = {"", ""};
  const auto pad = InstructionRows(b, true);
  // The indexes rely on the row order of the defaults above; an unbound command keeps its row and
  // shows －.
  EXPECT_EQ(pad[0].key, "LB/RB") << "a pair with no second slot";
  EXPECT_EQ(pad[1].key, "スティック・十字↑・P1・十字↓・十字←・十字→") << "aim no longer the plain d-pad";
  EXPECT_EQ(pad[2].key, "R3・A");
  EXPECT_EQ(pad[4].key2, "－") << "a command with no button";
  const auto keys = InstructionRows(b, false);
  // Only スペース gives way to Enter; 中ボタン stays, as rebinding the keys does not touch it.
  EXPECT_EQ(keys[1].key, "中ボタン・Enter");
  EXPECT_EQ(keys[2].key, "－");
}

}  // namespace
}  // namespace nurariko
