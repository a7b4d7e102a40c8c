// What a hint may not do on the panel: spell its idiom's numbers in digits or
// its reading in kana, or break a line where no Japanese text breaks. Held
// here for every meaning the game ships; the study book warns about the
// player's own with the same rules (tests/study).
#include "idioms/hint_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/encoding.h"
#include "idioms/builtin_idioms.h"
#include "tests/game/pack_files.h"

namespace nurariko {
namespace {

using F = MeaningFault;

TEST(MeaningFaultsTest, FindEachGiveawayAndBadBreakButNotTheirLookAlikes) {
  struct Case {
    const char *jukugo, *yomi, *imi;
    std::vector<MeaningFault> faults;
  };
  const Case cases[] = {
      // Digits: the number of a numeral or of a run of numerals, either width.
      {"四十不惑", "しじゅうふわく", "４０歳になると、心に迷いがなくなる", {F::DigitSpellsNumber}},
      {"八十八夜", "はちじゅうはちや", "立春から88日目の夜", {F::DigitSpellsNumber}},
      {"一石二鳥", "いっせきにちょう", "手間は1回、得るものは2つ", {F::DigitSpellsNumber}},
      {"四十不惑", "しじゅうふわく", "年をとると迷いが減る、と2500年前に", {}},
      {"温故知新", "おんこちしん", "1日ひとつ、昔のことから学ぶこと", {}},
      // Kana: four of the reading in a row, or its first or last three.
      {"無茶苦茶", "むちゃくちゃ", "筋道が通らず、めちゃくちゃなこと", {F::KanaSpellsReading}},
      {"非難囂々", "ひなんごうごう", "大勢からゴウゴウと責め立てられる", {F::KanaSpellsReading}},
      {"一人相撲", "ひとりずもう", "相手もいないのに、ひとりで意気込む", {F::KanaSpellsReading}},
      {"極悪非道", "ごくあくひどう", "この上なくひどい振る舞いのこと", {}},
      // Lines of 13: what may open a line, and a last line of one character.
      {"鶏口牛後", "けいこううご", "大きな集団の末端でいるより、小さな集団の頭になれ", {F::LineStartsBadly}},
      {"一心不乱", "いっしんふらん", "ひたすら打ち込むことのイメージ", {F::LineStartsBadly}},
      {"点滴穿石", "てんてきせんせき", "飽きもせず毎日こつこつとやってきたこと", {F::LineStartsBadly}},
      {"我田引水",
       "がでんいんすい",
       "自分に都合よく物事を運ぶことは、周りから見れば勝手だな",
       {F::LastLineOneCharacter}},
      {"起承転結", "きしょうてんけつ", "詩や文章を組み立てる時の順序", {F::LastLineOneCharacter}},
      {"起承転結", "きしょうてんけつ", "詩や文章を組み立てる時の順序の型", {}},
      {"起承転結", "きしょうてんけつ", "詩や文章を組み立てる順序", {}},
      {"三日坊主", "みっかぼうず", "飽きっぽい人", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.imi);
    EXPECT_EQ(MeaningFaults(Idiom{Utf8ToUtf16(c.jukugo), Utf8ToUtf16(c.yomi), Utf8ToUtf16(c.imi)}), c.faults);
  }
}

// Row 147's words are fixed: its last line opens with the small っ of 固まって.
bool KeepsItsFixedWording(std::size_t builtin, MeaningFault fault) {
  return builtin == 147 && fault == MeaningFault::LineStartsBadly;
}

TEST(MeaningFaultsTest, NoShippedMeaningHasAny) {
  const std::vector<testing::PackRow> rows = testing::ShippedCatalogue();
  ASSERT_GT(rows.size(), kBuiltinIdioms.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (MeaningFault fault : MeaningFaults(rows[i].idiom)) {
      if (i < kBuiltinIdioms.size() && KeepsItsFixedWording(i, fault)) continue;
      std::string lines;
      for (const std::u16string& line : CutMeaning(rows[i].idiom.Imi))
        if (!line.empty()) lines += "[" + Utf16ToUtf8(line) + "]";
      ADD_FAILURE() << rows[i].where << " " << Utf16ToUtf8(rows[i].idiom.Jukugo) << " fault " << int(fault)
                    << ": " << lines;
    }
  }
}

}  // namespace
}  // namespace nurariko
