// nigate.tsv: the shape both programs read and write.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/nigate_list.h"
#include "tests/common/temp_folder.h"

namespace nurariko {
namespace {

const std::string kHeader = "idiom\treading\tmeaning\ttimes_missed\ttimes_right\tlast_missed\n";

TEST(NigateList, FieldsWithTabsQuotesBackslashesAndLineBreaksComeBackUnchanged) {
  const std::vector<NigateEntry> entries = {
      {"温故知新", "おんこちしん", "昔のことを学んで\t新しい知識を得る", 3, 1, "2026-12-16T03:18:41Z"},
      {"a\\tb\"c", "\"よみ\"", "行1\n行2\r\\n は文字\\", 1, 0, "2026-01-02T00:00:00Z"},
      {"一期一会", "いちごいちえ", "", 0, 7, ""},
  };
  const std::string text = FormatNigateList(entries);
  EXPECT_TRUE(text.starts_with(kHeader));
  EXPECT_NE(text.find("学んで\\t新しい"), std::string::npos) << "a tab is stored escaped";
  EXPECT_NE(text.find("a\\\\tb\"c"), std::string::npos) << "a backslash is doubled, a quote kept";
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4) << "one line per row";
  EXPECT_EQ(ParseNigateList(text), entries);
}

TEST(NigateList, TextThatIsNoListIsRejectedWhole) {
  const std::string good = "温故知新\tおんこちしん\t意味\t1\t0\t2026-12-16T03:18:41Z\n";
  for (const std::string& text : {
           std::string(""),                                               // no header
           "idiom\treading\n" + good,                                     // another header
           kHeader + "温故知新\tおんこちしん\t意味\t1\t0\n",               // five fields
           kHeader + "温故知新\tおんこちしん\t意味\t1\t0\t2026\tx\n",       // seven fields
           kHeader + "温故知新\tおんこちしん\t意味\tmany\t0\t\n",           // a count that is no number
           kHeader + "温故知新\tおんこちしん\t意味\t-1\t0\t\n",             // a negative count
           kHeader + "温故知新\tおんこちしん\t意味\t99999999999\t0\t\n",    // past 32 bits
           kHeader + "温故知新\tおんこち\\x\t意味\t1\t0\t\n",               // an unknown escape
           kHeader + "温故知新\tおんこちしん\t意味\\\t1\t0\t\n",            // a lone backslash at the end
           kHeader + "\tよみ\t意味\t1\t0\t\n",                              // no idiom
           kHeader + "温故知新\tおんこちしん\t意味\t1\t0\t16/12/2026\n",     // not an ISO date
           kHeader + good + "garbage\n",
       }) {
    EXPECT_EQ(ParseNigateList(text), std::nullopt) << text;
  }
}

TEST(NigateList, LenientWhereNothingIsLost) {
  // Windows line ends, empty lines, a header-only file, rows of one idiom merged.
  const auto crlf = ParseNigateList(
      "idiom\treading\tmeaning\ttimes_missed\ttimes_right\tlast_missed\r\n\r\n"
      "温故知新\tおんこちしん\t意味\t1\t2\t2026-01-01T00:00:00Z\r\n"
      "温故知新\tおんこちしん\t意味\t3\t0\t2026-05-01T00:00:00Z\r\n");
  ASSERT_TRUE(crlf);
  EXPECT_EQ(*crlf, (std::vector<NigateEntry>{{"温故知新", "おんこちしん", "意味", 4, 2, "2026-05-01T00:00:00Z"}}));
  EXPECT_EQ(ParseNigateList(kHeader), std::vector<NigateEntry>{});
}

TEST(NigateList, MissingUnreadableOrMalformedFilesAreEmptyLists) {
  testing::TempFolder folder;
  EXPECT_TRUE(ReadNigateFile(folder / "nigate.tsv").empty());
  folder.Write("broken.tsv", kHeader + "温故知新\t1\n");
  EXPECT_TRUE(ReadNigateFile(folder / "broken.tsv").empty());
  std::filesystem::create_directory(folder / "folder.tsv");
  EXPECT_TRUE(ReadNigateFile(folder / "folder.tsv").empty());
  folder.Write("good.tsv", kHeader + "温故知新\tおんこちしん\t意味\t1\t0\t\n");
  EXPECT_EQ(ReadNigateFile(folder / "good.tsv").size(), 1u);
}

TEST(NigateList, ResultsCountIntoRowsOfTheSameIdiom) {
  std::vector<NigateEntry> list = {{"温故知新", "古いよみ", "古い意味", 1, 0, "2026-01-01T00:00:00Z"}};
  using K = StudyResult::Kind;
  ApplyStudyResults(list, {{K::Missed, "温故知新", "おんこちしん", "意味", "2026-02-01T00:00:00Z"},
                           {K::Right, "一期一会", "いちごいちえ", "一生に一度", ""},
                           {K::Right, "温故知新", "おんこちしん", "意味", ""},
                           {K::Missed, "一期一会", "いちごいちえ", "一生に一度", "2026-02-02T00:00:00Z"}});
  EXPECT_EQ(list, (std::vector<NigateEntry>{{"温故知新", "おんこちしん", "意味", 2, 1, "2026-02-01T00:00:00Z"},
                                            {"一期一会", "いちごいちえ", "一生に一度", 1, 1, "2026-02-02T00:00:00Z"}}));
}

TEST(NigateList, CapKeepsTheTenThousandMostRecentlyMissed) {
  std::vector<NigateEntry> list;
  for (std::size_t i = 0; i < kNigateMaxRows + 3; ++i) {
    // Row 5 was never missed, rows 7 and 8 were missed longest ago; the rest in one day.
    std::string when = i == 5 ? "" : (i == 7 || i == 8) ? "2025-01-01T00:00:00Z" : "2026-03-03T00:00:00Z";
    list.push_back({"語" + std::to_string(i), "ご", "", 1, 0, when});
  }
  CapNigateList(list);
  ASSERT_EQ(list.size(), kNigateMaxRows);
  for (const auto& e : list) EXPECT_TRUE(e.idiom != "語5" && e.idiom != "語7" && e.idiom != "語8") << e.idiom;
  EXPECT_EQ(list[5].idiom, "語6") << "the others keep their order";

  std::vector<NigateEntry> small = {{"語", "ご", "", 1, 0, ""}};
  CapNigateList(small);
  EXPECT_EQ(small.size(), 1u);
}

TEST(NigateList, TimeStampsAreIsoUtc) {
  const std::string now = UtcNowIso8601();
  ASSERT_EQ(now.size(), 20u);
  EXPECT_EQ(now[4], '-');
  EXPECT_EQ(now[10], 'T');
  EXPECT_EQ(now.back(), 'Z');
}

}  // namespace
}  // namespace nurariko
