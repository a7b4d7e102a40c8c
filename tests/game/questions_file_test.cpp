#include "game/core/questions_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/core/game.h"
#include "platform/headless/headless_platform.h"
#include "tests/game/game_fixture.h"

namespace nurariko {
namespace {

// The fifteen free lines, then the given lines, joined by `end` (no end after the last).
std::string File(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
  std::string text;
  for (int i = 0; i < 15; ++i) text += "free line " + std::to_string(i) + end;
  for (std::size_t i = 0; i < lines.size(); ++i) text += lines[i] + (i + 1 < lines.size() ? end : "");
  return text;
}

std::vector<std::u16string> Jukugo(const std::vector<Idiom>& idioms) {
  std::vector<std::u16string> out;
  for (const Idiom& idiom : idioms) out.push_back(idiom.Jukugo);
  return out;
}

TEST(QuestionGroups, EveryGroupComesWithTheReasonTheGameWouldLeaveItOut) {
  const auto groups =
      ParseQuestionGroups(File({"温故知新", "意味", "よみ", "五文字熟語", "意味", "よみ", "一期一会", " ",
                                "よみ", "七転八起", "意味", "\xe3\x80\x80", "臨機応変", "意味"}),
                          100);
  std::vector<QuestionProblem> problems;
  for (const auto& g : groups) problems.push_back(g.problem);
  using P = QuestionProblem;
  EXPECT_EQ(problems, (std::vector<P>{P::None, P::IdiomNotFourCharacters, P::MeaningBlank, P::ReadingBlank,
                                      P::IncompleteGroup}));
  EXPECT_EQ(groups[4].idiom.Imi, u"意味");
  EXPECT_EQ(ParseQuestionGroups(File({"温故知新", "意味", "よみ", "一期一会", "意味", "よみ"}), 1).size(),
            1u);
}

TEST(QuestionGroups, TheWriterGivesTheGameBackTheSameGroups) {
  const std::vector<Idiom> idioms = {{u"温故知新", u"おんこちしん", u"昔を学び\n新しきを知る"},
                                     {u"一期一会", u"いちご\rいちえ", u"一生に一度"},
                                     {u"七転八起", u"しちてんはっき", u"  "}};
  const std::string text = FormatAdditionalQuestions(idioms);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 15 + 9);
  const auto back = ParseAdditionalQuestions(text);
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(Jukugo(back), (std::vector<std::u16string>{u"温故知新", u"一期一会", u"七転八起"}));
  EXPECT_EQ(back[0].Imi, u"昔を学び 新しきを知る") << "a line break would shift every later group";
  EXPECT_EQ(back[1].Yomi, u"いちご いちえ");
  EXPECT_EQ(back[2].Imi, u"  ");
}

TEST(ParseAdditionalQuestions, ShiftJisGroupBecomesOneIdiom) {
  // 一石二鳥 / いっせきにちょう / meaning, as the Windows editor saves them.
  const std::string sjis =
      File({"\x88\xEA\x90\xCE\x93\xF1\x92\xB9", "\x82\xD0\x82\xC6\x82\xC2", "\x82\xA2\x82\xC1"});
  const auto idioms = ParseAdditionalQuestions(sjis);
  ASSERT_EQ(idioms.size(), 1u);
  EXPECT_EQ(idioms[0].Jukugo, u"一石二鳥");
  EXPECT_EQ(idioms[0].Imi, u"ひとつ");
  EXPECT_EQ(idioms[0].Yomi, u"いっ");
}

TEST(ParseAdditionalQuestions, LineEndsAndTrailingLinesDoNotMatter) {
  const std::vector<std::string> group = {"一石二鳥", "一つで二つ", "いっせきにちょう"};
  const auto expected = ParseAdditionalQuestions(File(group));
  ASSERT_EQ(expected.size(), 1u);
  const std::string variants[] = {
      File(group, "\n"),
      File(group, "\r"),
      File(group) + "\r\n",
      File({group[0], group[1], group[2], "一期一会"}),          // 19 lines: incomplete group dropped
      File({group[0], group[1], group[2], "一期一会", "意味"}),  // 20 lines
      "\xEF\xBB\xBF" + File(group),                              // UTF-8 with a byte-order mark
      File(group) + std::string(1, '\0') + "\r\n四字熟語\r\n意味\r\nよみ",  // NUL ends the text
  };
  for (const std::string& bytes : variants) {
    const auto idioms = ParseAdditionalQuestions(bytes);
    ASSERT_EQ(idioms.size(), 1u) << bytes;
    EXPECT_EQ(idioms[0].Jukugo, expected[0].Jukugo);
    EXPECT_EQ(idioms[0].Imi, expected[0].Imi);
    EXPECT_EQ(idioms[0].Yomi, expected[0].Yomi);
  }
}

TEST(ParseAdditionalQuestions, AcceptanceTestPerGroupAtFixedPositions) {
  const std::vector<std::string> lines = {
      "一石二鳥 ", "意味",   "よみ",    // five characters: rejected
      "一期一会",  "  ",     "いちご",  // two spaces are content
      "日進月歩",  " ",      "よみ",    // single half-width space
      "温故知新",  "意味",   "　",      // single full-width space
      "起承転結",  "",       "よみ",    // empty meaning
      "𠮷野家",    "意味",   "よみ",    // three characters (four UTF-16 units): rejected
      "𠮟咤激励",  " 意味 ", "　よみ",  // four characters, one outside the basic plane; kept as written
      "abcd",      "x",      "y",       // the kind of characters is not tested
  };
  const auto idioms = ParseAdditionalQuestions(File(lines));
  EXPECT_EQ(Jukugo(idioms), (std::vector<std::u16string>{u"一期一会", u"𠮟咤激励", u"abcd"}));
  ASSERT_EQ(idioms.size(), 3u);
  EXPECT_EQ(idioms[0].Imi, u"  ");
  EXPECT_EQ(idioms[1].Imi, u" 意味 ");
  EXPECT_EQ(idioms[1].Yomi, u"\u3000よみ");
}

TEST(ParseAdditionalQuestions, TooShortOrMisalignedFiles) {
  EXPECT_TRUE(ParseAdditionalQuestions("").empty());
  EXPECT_TRUE(ParseAdditionalQuestions(File({"一石二鳥", "意味"})).empty());  // 17 lines
  EXPECT_TRUE(ParseAdditionalQuestions(std::string(17, '\n') + "x").empty());
  // Without the free lines the triples are read out of step: line 15 is taken as an idiom.
  std::string shifted;
  for (int k = 0; k < 7; ++k) shifted += "一石二鳥\r\n意味" + std::to_string(k) + "\r\nよみ\r\n";
  const auto idioms = ParseAdditionalQuestions(shifted);
  ASSERT_EQ(idioms.size(), 2u);  // lines 15..17 and 18..20 hold idiom, meaning, reading of triples 5 and 6
  EXPECT_EQ(idioms[0].Imi, u"意味5");
}

TEST(ParseAdditionalQuestions, BrokenBytesAndHugeFilesAreHandled) {
  // Neither UTF-8 nor Shift-JIS: each bad byte becomes one replacement character,
  // so a line of one good character and three bad bytes is a four-unit idiom.
  const auto broken = ParseAdditionalQuestions(File({"\x82\xCA\xFF\xFF\xFF", "\xFF", "\x82"}));
  ASSERT_EQ(broken.size(), 1u);
  EXPECT_EQ(broken[0].Jukugo, u"ぬ\uFFFD\uFFFD\uFFFD");
  EXPECT_EQ(broken[0].Imi, u"\uFFFD");
  EXPECT_EQ(broken[0].Yomi, u"\uFFFD");  // a lead byte cut off by the end of the file

  std::string big = File({});
  for (int k = 0; k < 100000; ++k) big += "一石二鳥\n" + std::string(k % 2 ? "意味" : "") + "\nよみ\n";
  big += std::string(1 << 20, 'x');  // a long last line without an end: an incomplete group
  EXPECT_EQ(ParseAdditionalQuestions(big).size(), 50000u);
}

class ReadAdditionalQuestionsFileTest : public ::testing::Test {
 protected:
  ReadAdditionalQuestionsFileTest() : dir_(testing::MakeTempDir("questions")), g_(hp_.platform()) {
    g_.s.display.UserDataDir = dir_.string() + "/";
    g_.s.catalogue.AssignBuiltins();
    // Left over from an earlier read: must not survive.
    g_.s.catalogue.SetAdded({Idiom{u"古古古古", u"ふる", u"ふる"}});
    g_.s.question.AddedUsed = {1};
    g_.s.question.AddedUsedCount = 1;
  }
  ~ReadAdditionalQuestionsFileTest() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path dir_;
  HeadlessPlatform hp_;
  Game g_;
};

TEST_F(ReadAdditionalQuestionsFileTest, FillsTheCatalogueAfterTheBuiltins) {
  testing::WriteFile(dir_ / "追加問題.txt",
                     File({"一石二鳥", "意味", "よみ", "一期一会", "意味2", "いちご"}));
  ReadAdditionalQuestionsFile(g_);
  ASSERT_EQ(g_.s.catalogue.AddedCount(), 2);
  EXPECT_EQ(g_.s.catalogue.Jukugo(170), u"一石二鳥");
  EXPECT_EQ(g_.s.catalogue.Imi(171), u"意味2");
  EXPECT_EQ(g_.s.catalogue.Yomi(171), u"いちご");
  EXPECT_EQ(g_.s.question.AddedUsed, (std::vector<std::uint8_t>{0, 0}));
  EXPECT_EQ(g_.s.question.AddedUsedCount, 0);
}

TEST_F(ReadAdditionalQuestionsFileTest, MissingOrUnreadableFileAddsNone) {
  ReadAdditionalQuestionsFile(g_);
  EXPECT_EQ(g_.s.catalogue.AddedCount(), 0);
  EXPECT_TRUE(g_.s.question.AddedUsed.empty());
  EXPECT_EQ(g_.s.question.AddedUsedCount, 0);

  std::filesystem::create_directory(dir_ / "追加問題.txt");  // exists, but cannot be read as a file
  ReadAdditionalQuestionsFile(g_);
  EXPECT_EQ(g_.s.catalogue.AddedCount(), 0);
}

}  // namespace
}  // namespace nurariko
