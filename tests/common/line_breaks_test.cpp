#include "common/line_breaks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nurariko {
namespace {

// Every character one unit wide, so the width is the number of code units.
int Units(std::u16string_view piece) { return int(piece.size()); }

std::vector<std::u16string> Wrap(std::u16string_view text, int width) {
  std::vector<std::u16string> out;
  for (auto line : WrapLines(text, width, Units)) out.emplace_back(line);
  return out;
}

struct WrapCase {
  const char16_t* text;
  int width;
  std::vector<std::u16string> lines;
};

TEST(LineBreaks, NoLineStartsWithAClosingMarkOrSmallKanaAndNoneEndsOpening) {
  const WrapCase cases[] = {
      {u"", 4, {}},
      {u"一石二鳥", 4, {u"一石二鳥"}},
      {u"一石二鳥を得る", 4, {u"一石二鳥", u"を得る"}},
      // 、 and 。 would start line 2: the character before them goes along.
      {u"あいう、えお", 3, {u"あい", u"う、え", u"お"}},
      {u"あいう。", 3, {u"あい", u"う。"}},
      // small kana and the prolonged sound mark
      {u"あきょう", 2, {u"あ", u"きょ", u"う"}},
      {u"コーヒー", 1, {u"コー", u"ヒー"}},
      {u"まったく", 1, {u"まっ", u"た", u"く"}},
      {u"言う」と", 2, {u"言", u"う」", u"と"}},
      // an opening bracket stays with what it opens
      {u"ああ「いい」", 3, {u"ああ", u"「い", u"い」"}},
      // a run of ASCII letters stays whole, and overflows when it must
      {u"あ ABC", 4, {u"あ ", u"ABC"}},
      {u"ABCDEF", 3, {u"ABCDEF"}},
      // a character outside the BMP is never split
      {u"あ\U0002000Bい", 2, {u"あ", u"\U0002000B", u"い"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Wrap(c.text, c.width), c.lines) << c.width;
}

TEST(LineBreaks, EveryLineFitsWhenABreakIsAllowed) {
  const std::u16string meaning =
      u"一つの行為から、二つの利益を得ること。ちょっとした工夫で、大きな成果を上げる。";
  for (int width = 3; width <= 20; ++width) {
    std::u16string joined;
    for (auto line : WrapLines(meaning, width, Units)) {
      EXPECT_LE(int(line.size()), width);
      EXPECT_TRUE(joined.empty() || MayBreakBetween(joined.back(), line.front()));
      joined += line;
    }
    EXPECT_EQ(joined, meaning);
  }
}

}  // namespace
}  // namespace nurariko
