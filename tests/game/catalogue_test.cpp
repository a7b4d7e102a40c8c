/*
 * Holds the built-in idiom table to its fixed order, text lengths and quiz rules, and checks how
 * idioms added later are numbered and how the questions template parses. The fixture fills a new
 * catalogue for each of its tests, which compare it by index with the expected lists kept here.
 * The meaning check goes wider: it joins the built-in rows with the rows of the packs and compares
 * each pair of meanings. The last tests work on a GameState and on the template text, without the
 * fixture.
 */
#include "game/core/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "common/encoding.h"
#include "common/questions_template.h"
#include "game/core/game_state.h"
#include "game/core/questions_file.h"
#include "tests/game/meaning_rules.h"
#include "tests/game/pack_files.h"

namespace nurariko {
namespace {

using testing::BigramDice;
using testing::Bigrams;
using testing::kNearCopy;
using testing::OwnKanjiIn;

// The catalogue order; indexes are stored in saved games, so it must never move.
const char* const kExpectedOrder[] = {
    "挙措進退、気宇壮大、半死半生、千紫万紅、剛毅木訥、一心不乱、海千山千、同床異夢、付和雷同、縦横無尽",
    "勢力伯仲、浅学非才、奇想天外、月下氷人、行雲流水、全知全能、人面獣心、余裕綽々、羊頭狗肉、阿鼻叫喚",
    "急転直下、牛飲馬食、人跡未踏、順風満帆、五里霧中、三拝九拝、巧言令色、沈思黙考、清廉潔白、有為転変",
    "雲散霧消、空理空論、群雄割拠、軽挙妄動、面従腹背、無病息災、無為無策、大器晩成、大言壮語、意志薄弱",
    "以心伝心、紆余曲折、切磋琢磨、千客万来、前人未踏、隔靴掻痒、我田引水、画竜点睛、喜色満面、疑心暗鬼",
    "喜怒哀楽、孤立無援、言語道断、荒唐無稽、枝葉末節、頑固一徹、旧態依然、馬耳東風、拍手喝采、千載一遇",
    "閑話休題、興味津々、旭日昇天、公平無私、時代錯誤、終始一貫、粗製濫造、創意工夫、温故知新、気息奄々",
    "博覧強記、絶体絶命、不撓不屈、物情騒然、一触即発、一心同体、栄枯盛衰、栄耀栄華、二律背反、破顔一笑",
    "博学多才、一宿一飯、一騎当千、一挙両得、一刻千金、有象無象、一気呵成、不言実行、夫唱婦随、二股膏薬",
    "天涯孤独、電光石火、天下泰平、平穏無事、平身低頭、変幻自在、傍若無人、茫然自失、満身創痍、焼肉定食",
    "水戸黄門、無芸大食、大同小異、右往左往、曖昧模糊、悪戦苦闘、悪口雑言、暗中模索、異口同音、一期一会",
    "一日千秋、一念発起、一網打尽、一目瞭然、一蓮托生、一喜一憂、一切合切、一世一代、一石二鳥、一刀両断",
    "円満具足、岡目八目、音信不通、快刀乱麻、偕老同穴、臥薪嘗胆、勧善懲悪、完全無欠、艱難辛苦、危機一髪",
    "起死回生、起承転結、虚々実々、欣喜雀躍、金科玉条、苦心惨憺、乾坤一擲、権謀術数、厚顔無恥、呉越同舟",
    "孤軍奮闘、虎視眈々、後生大事、古色蒼然、五臓六腑、誇大妄想、才色兼備、三々五々、自画自賛、試行錯誤",
    "千差万別、全身全霊、戦々恐々、前代未聞、前途多難、前途洋々、千変万化、即決即断、隠忍自重、大盤振舞",
    "百鬼夜行、魑魅魍魎、百戦錬磨、眉目秀麗、百家争鳴、針小棒大、百花繚乱、風光明媚、不倶戴天、晴耕雨読",
};

// Splits each line at the ideographic comma, so that place in the text gives the index. With ten
// idioms to a line, index 147 is the eighth on the fifteenth line, 三々五々, the same row that
// kFixedRows lists under 147.
std::vector<std::u16string> ExpectedJukugo() {
  std::vector<std::u16string> out;
  for (const char* line : kExpectedOrder) {
    std::u16string rest = Utf8ToUtf16(line);
    for (std::size_t start = 0;;) {
      std::size_t comma = rest.find(u'、', start);
      // On the last idiom of a line comma is npos, and npos - start is still far longer than what
      // is left, so substr stops at the end of the line.
      out.push_back(rest.substr(start, comma - start));
      if (comma == std::u16string::npos) break;
      start = comma + 1;
    }
  }
  return out;
}

// The long vowel mark lies outside the hiragana block, so the range alone would refuse it.
bool IsHiragana(char16_t c) { return (c >= 0x3041 && c <= 0x3096) || c == u'ー'; }

// Rows whose texts never change, not by a word; their meanings keep the idiom's
// own characters, so the quiz rules on giveaways below do not apply to them.
struct FixedRow {
  // Zero-based catalogue index. It must agree with the place of the same idiom in kExpectedOrder.
  std::int32_t index;
  const char *jukugo, *yomi, *imi;
};
const FixedRow kFixedRows[] = {
    {0, "挙措進退", "きょそしんたい", "日常のちょっとした動作、身のこなし"},
    {2, "半死半生", "はんしはんしょう", "今にも死にそうなこと"},
    {7, "同床異夢", "どうしょういむ",
     "同じ仲間や同じ仕事をしている者でも、考え方や目的などが異なることのたとえ"},
    {10, "勢力伯仲", "せいりょくはくちゅう", "互いの勢力が同じくらいで、優劣が付けにくいこと"},
    {99, "焼肉定食", "やきにくていしょく", "食堂のメニューの一つ"},
    {100, "水戸黄門", "みとこうもん", "江戸時代の大名の一人の別名"},
    {147, "三々五々", "さんさんごご",
     "あちらに三人、こちらに五人というように、人などが固まって散在している様子"},
    {169, "晴耕雨読", "せいこううどく", "悠々自適の生活"},
};

// Frees a row from the limit on shown kanji only; fixed rows still take part in the near-copy
// comparison.
bool IsFixedRow(std::int32_t index) {
  return std::any_of(std::begin(kFixedRows), std::end(kFixedRows),
                     [index](const FixedRow& row) { return row.index == index; });
}

class BuiltinCatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override { catalogue.AssignBuiltins(); }
  IdiomCatalogue catalogue;
};

TEST_F(BuiltinCatalogueTest, IdiomsAreTheFixedListInOrderFourUnitsEachAndDistinct) {
  const std::vector<std::u16string> expected = ExpectedJukugo();
  // An assertion rather than an expectation, because the loop below indexes expected up to
  // kBuiltinCount.
  ASSERT_EQ(expected.size(), std::size_t(kBuiltinCount));
  std::set<std::u16string> seen;
  for (std::int32_t i = 0; i < kBuiltinCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(catalogue.Jukugo(i), expected[std::size_t(i)]);
    EXPECT_EQ(catalogue.Jukugo(i).size(), 4u);
    seen.insert(catalogue.Jukugo(i));
  }
  EXPECT_EQ(seen.size(), std::size_t(kBuiltinCount));
}

TEST_F(BuiltinCatalogueTest, ReadingsAreHiraganaAndOnlyThreeRowsReachTenUnits) {
  for (std::int32_t i = 0; i < kBuiltinCount; ++i) {
    SCOPED_TRACE(i);
    const std::u16string& yomi = catalogue.Yomi(i);
    EXPECT_TRUE(std::all_of(yomi.begin(), yomi.end(), IsHiragana)) << Utf16ToUtf8(yomi);
    // These three are せいりょくはくちゅう, きょくじつしょうてん and せんせんきょうきょう. Small kana count as units of their
    // own, so きょう is three units and the last reading is 4 + 3 + 3 = 10.
    const bool longest = i == 10 || i == 62 || i == 152;
    EXPECT_GE(yomi.size(), 5u);
    EXPECT_LE(yomi.size(), longest ? 10u : 9u);
    if (longest) {
      EXPECT_EQ(yomi.size(), 10u);
    }
  }
}

// Row 7 carries the longest meaning and row 169 the shortest of all.
TEST_F(BuiltinCatalogueTest, MeaningsStayWithinTheRangeOfRowsSevenAndLast) {
  const std::size_t longest = catalogue.Imi(7).size();
  const std::size_t shortest = catalogue.Imi(169).size();
  EXPECT_LE(longest, 38u);
  EXPECT_EQ(shortest, 7u);
  for (std::int32_t i = 0; i < kBuiltinCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_LE(catalogue.Imi(i).size(), longest) << Utf16ToUtf8(catalogue.Imi(i));
    // The shortest meaning must be strictly shorter than the others, so row 169 can't be compared
    // with itself. The upper bound allows ties and needs no such exception.
    if (i != 169) {
      EXPECT_GT(catalogue.Imi(i).size(), shortest) << Utf16ToUtf8(catalogue.Imi(i));
    }
  }
}

TEST_F(BuiltinCatalogueTest, FixedRowsAreVerbatim) {
  for (const FixedRow& row : kFixedRows) {
    SCOPED_TRACE(row.index);
    EXPECT_EQ(catalogue.Jukugo(row.index), Utf8ToUtf16(row.jukugo));
    EXPECT_EQ(catalogue.Yomi(row.index), Utf8ToUtf16(row.yomi));
    EXPECT_EQ(catalogue.Imi(row.index), Utf8ToUtf16(row.imi));
  }
}

// Pins the threshold from both sides with real wordings: if kNearCopy or the measure moves far
// enough to change either verdict, this fails before the whole-catalogue test becomes too strict
// or too lax. A value equal to kNearCopy counts as a near copy, which matches the strict EXPECT_LT
// there.
TEST(BigramDiceTest, TellsNearCopiesFromDifferentWordings) {
  struct Case {
    const char *a, *b;
    bool nearCopy;
  };
  const Case cases[] = {
      // Two synonyms worded almost alike, as 一挙両得 and 一石二鳥 once were:
      // a round drawing both gives no help in telling their characters apart.
      {"一つの行動で、二つの利益を得ること", "一つの行いで、同時に二つの利益を得ること", true},
      {"ひとつの行動から、同時にふたつの利益を手にすること",
       "つぶてで獲物をふたつ落とすように、ひと手間で目的をふたつ果たすこと", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a);
    EXPECT_EQ(BigramDice(Bigrams(Utf8ToUtf16(c.a)), Bigrams(Utf8ToUtf16(c.b))) >= kNearCopy, c.nearCopy);
  }
}

// Every meaning the game can show, built in or from a pack, keeps the quiz's
// rules: it spells out at most one kanji of its idiom (the fixed rows keep
// their wording), and no two meanings are near copies of each other.
TEST_F(BuiltinCatalogueTest, MeaningsGiveNoIdiomAwayAndNoTwoAreNearCopies) {
  struct Meaning {
    // Says where the meaning comes from, so that a failure names the row to reword.
    std::string where;
    Idiom idiom;
    bool fixed;
  };
  std::vector<Meaning> meanings;
  for (std::int32_t i = 0; i < kBuiltinCount; ++i)
    meanings.push_back({"built-in " + std::to_string(i),
                        Idiom{catalogue.Jukugo(i), catalogue.Yomi(i), catalogue.Imi(i)}, IsFixedRow(i)});
  // Pack rows are never marked fixed, so the limit on shown kanji holds for all of them.
  for (const testing::PackFile& pack : testing::ReadPackSources())
    for (const testing::PackRow& row : pack.rows) meanings.push_back({row.where, row.idiom, false});

  // Worked out once for each meaning because the pair loop reads them again and again: the 170
  // built-in rows alone make 170 * 169 / 2 = 14365 pairs.
  std::vector<std::vector<std::uint32_t>> bigrams;
  for (const Meaning& m : meanings) {
    bigrams.push_back(Bigrams(m.idiom.Imi));
    // The skip must stay below the push_back. Bigrams and meanings share their indexes, and
    // leaving out a fixed row would shift all later ones.
    if (m.fixed) continue;
    const std::u16string shown = OwnKanjiIn(m.idiom.Jukugo, m.idiom.Imi);
    EXPECT_LE(shown.size(), 1u) << m.where << " " << Utf16ToUtf8(m.idiom.Jukugo) << ": "
                                << Utf16ToUtf8(m.idiom.Imi) << " shows " << Utf16ToUtf8(shown);
  }
  for (std::size_t i = 0; i < meanings.size(); ++i) {
    // Starting at i + 1 compares each pair once and never a meaning with itself, which would
    // always be a near copy.
    for (std::size_t j = i + 1; j < meanings.size(); ++j) {
      const double dice = BigramDice(bigrams[i], bigrams[j]);
      EXPECT_LT(dice, kNearCopy) << meanings[i].where << " " << Utf16ToUtf8(meanings[i].idiom.Imi) << " / "
                                 << meanings[j].where << " " << Utf16ToUtf8(meanings[j].idiom.Imi);
    }
  }
}

// Two idioms are already added, at 170 and 171, so the appended ones get 172 and 173. The two old
// flags stay 0 and only the new ones become 1, which makes the used count 2 while the added count
// is 4.
TEST(AppendAddedIdiomTest, ReturnsTheNextIndexAndMarksOnlyTheNewIdiomAsAsked) {
  GameState s;
  s.catalogue.AssignBuiltins();
  s.catalogue.SetAdded(
      {Idiom{u"一二三四", u"いちにさんし", u"数"}, Idiom{u"五六七八", u"ごろくしちはち", u"数"}});
  // The flags run parallel to the added idioms, one for each, so they are set to the same length
  // by hand here.
  s.question.AddedUsed = {0, 0};

  // The arguments are idiom, meaning, reading, while the Idiom struct goes idiom, reading,
  // meaning. All are strings, so a swap would compile; the Imi and Yomi checks below catch it.
  EXPECT_EQ(AppendAddedIdiom(s, u"温故知新", u"昔を学ぶこと", u"おんこちしん"), 172);
  EXPECT_EQ(AppendAddedIdiom(s, u"起死回生", u"立ち直ること", u"きしかいせい"), 173);

  EXPECT_EQ(s.catalogue.AddedCount(), 4);
  EXPECT_EQ(s.question.AddedUsed, (std::vector<std::uint8_t>{0, 0, 1, 1}));
  EXPECT_EQ(s.question.AddedUsedCount, 2);
  EXPECT_EQ(s.catalogue.Jukugo(172), u"温故知新");
  EXPECT_EQ(s.catalogue.Imi(172), u"昔を学ぶこと");
  EXPECT_EQ(s.catalogue.Yomi(172), u"おんこちしん");
  EXPECT_EQ(s.catalogue.Jukugo(173), u"起死回生");
}

// Built-in rows take 0 to 169, so the first added idiom comes right after them, and its flag
// starts a list that was empty.
TEST(AppendAddedIdiomTest, FirstAddedIdiomIsIndex170) {
  GameState s;
  EXPECT_EQ(AppendAddedIdiom(s, u"温故知新", u"昔を学ぶこと", u"おんこちしん"), 170);
  EXPECT_EQ(s.question.AddedUsed, std::vector<std::uint8_t>{1});
  EXPECT_EQ(s.question.AddedUsedCount, 1);
}

TEST(QuestionsFileTemplateTest, IsFifteenUtf8LinesSoTheFirstGroupFollowsIt) {
  const std::string text = kQuestionsFileTemplate;
  ASSERT_TRUE(IsValidUtf8(text));
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 15);
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(text.find('\r'), std::string::npos);

  // The example inside the instructions must not become a question; the
  // player's first group, written right below, must.
  const std::vector<Idiom> added =
      ParseAdditionalQuestions(text + "一石二鳥\n二つの利益を得ること\nいっせきにちょう\n");
  // Stops here on a wrong count, since added[0] is read next. Two entries would mean that the
  // example had been taken for a question.
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].Jukugo, u"一石二鳥");
  EXPECT_EQ(added[0].Imi, u"二つの利益を得ること");
  EXPECT_EQ(added[0].Yomi, u"いっせきにちょう");

  // Its example is an idiom the game never asks, so the example teaches
  // nothing the player would then add twice.
  const std::size_t example = text.find("\n　", text.find("例：")) + std::string("\n　").size();
  // The position in example is already past the newline and the full-width space that indent the
  // line, so this takes the bare idiom up to the line's end.
  const std::u16string idiom = Utf8ToUtf16(text.substr(example, text.find('\n', example) - example));
  // Without this check a changed template layout could yield some other text, which differs from
  // every idiom and would let the loop below pass for nothing.
  ASSERT_EQ(idiom.size(), 4u);
  for (const testing::PackRow& row : testing::ShippedCatalogue())
    EXPECT_NE(row.idiom.Jukugo, idiom) << row.where;
}

}  // namespace
}  // namespace nurariko
