// nigate.tsv: the shape both programs read and write.
#include "common/nigate_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "tests/common/temp_folder.h"

namespace nurariko {
namespace {

const std::string kHeader = "idiom\treading\tmeaning\ttimes_missed\ttimes_right\tlast_missed\n";

// Every field, the time of the last miss included, with each character the
// format escapes: written and read back it is the same list, and written
// again the same bytes (a field that grew at every write would soon pass the cap).
TEST(NigateList, ReaderAndWriterAreExactInversesOnEveryField) {
  const std::string nasty = "a\\b\tc\nd\re\\t f\\\\";
  const std::vector<NigateEntry> entries = {
      {"温故知新", "おんこちしん", "昔のことを学んで\t新しい知識を得る", 3, 1, "2026-12-16T03:18:41Z"},
      {"a\\tb\"c" + nasty, "\"よみ\"" + nasty, "行1\n行2\r\\n は文字\\" + nasty, 1, 0,
       "2026-01-02T00:00:00Z" + nasty},
      {"一期一会", "いちごいちえ", "", 0, 7, ""},
      {nasty, "", "", UINT32_MAX, 0, "2026-02-02 同期ツールのメモ \\ " + nasty},
  };
  const std::string text = FormatNigateList(entries);
  EXPECT_TRUE(text.starts_with(kHeader));
  EXPECT_NE(text.find("学んで\\t新しい"), std::string::npos) << "a tab is stored escaped";
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5) << "one line per row";
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 0);
  const NigateList back = ParseNigateList(text);
  EXPECT_EQ(back.entries, entries);
  EXPECT_TRUE(back.badLines.empty());
  EXPECT_EQ(FormatNigateList(back.entries), text);
}

// One line that is no row costs that line: the rows around it are kept, the
// line itself comes back byte for byte to be set aside.
TEST(NigateList, ALineThatIsNoRowCostsOnlyThatLine) {
  const std::string before = "温故知新\tおんこちしん\t意味\t1\t0\t2026-12-16T03:18:41Z\n";
  const std::string after = "一期一会\tいちごいちえ\t一生に一度\t0\t2\t\n";
  const std::vector<NigateEntry> rows = {{"温故知新", "おんこちしん", "意味", 1, 0, "2026-12-16T03:18:41Z"},
                                         {"一期一会", "いちごいちえ", "一生に一度", 0, 2, ""}};
  for (const std::string line : {
           "七転八起\tしちてんはっき\t意味\t1 \t0\t",              // a space after a count
           "七転八起\tしちてんはっき\t意味\t1\t0\t\tx",            // an extra column
           "七転八起\tしちてんはっき\t意味\t1\t0",                 // a column short
           "七転八起\tしちてんはっき\t意味\t\t0\t",                // an empty count
           "七転八起\tしちてんはっき\t意味\t-1\t0\t",              // a negative count
           "七転八起\tしちてんはっき\t意味\t4294967296\t0\t",      // past 32 bits
           "七転八起\tしちてんはっき\t意味\t1\t0\t2026/01/01",     // not an ISO date
           "七転八起\tしちてんはっき\t意味\tmany\t0\t",            // no number
           "七転八起\tしちて\\x\t意味\t1\t0\t",                    // an unknown escape
           "七転八起\tしちてんはっき\t意味\t1\t0\t2026-01-01 \\",  // a lone backslash at the end
           "\tよみ\t意味\t1\t0\t",                                 // no idiom
           "\x8E\xB5\x93\x5D\x94\xAA\x8B\x4E\t\x82\xB5\t\x88\xD3\x96\xA1\t1\t0\t",  // a CP932 line
           "caf\xE9\tcafe\tLatin-1\t1\t0\t",                                        // one Latin-1 byte
           "garbage",
       }) {
    const NigateList list = ParseNigateList(kHeader + before + line + "\n" + after);
    EXPECT_EQ(list.entries, rows) << line;
    EXPECT_EQ(list.badLines, std::vector<std::string>{line}) << line;
  }
}

TEST(NigateList, LenientWhereNothingIsLost) {
  using V = std::vector<NigateEntry>;
  const V merged = {{"温故知新", "おんこちしん", "意味", 4, 2, "2026-05-01T00:00:00Z"}};
  const std::string rows =
      "温故知新\tおんこちしん\t意味\t1\t2\t2026-01-01T00:00:00Z@"
      "温故知新\tおんこちしん\t意味\t3\t0\t2026-05-01T00:00:00Z@";
  // Line ends of every system, empty lines, a byte-order mark, a missing or repeated header.
  for (const std::string end : {"\n", "\r\n", "\r"}) {
    std::string text = "\xEF\xBB\xBF" + kHeader.substr(0, kHeader.size() - 1) + end + end + rows;
    for (auto at = text.find('@'); at != std::string::npos; at = text.find('@')) text.replace(at, 1, end);
    const NigateList list = ParseNigateList(text);
    EXPECT_EQ(list.entries, merged) << end.size();
    EXPECT_TRUE(list.badLines.empty()) << end.size();
  }
  std::string headerless = rows + kHeader;
  std::replace(headerless.begin(), headerless.end(), '@', '\n');
  EXPECT_EQ(ParseNigateList(headerless).entries, merged);
  EXPECT_EQ(ParseNigateList(kHeader).entries, V{});
  EXPECT_EQ(ParseNigateList("").entries, V{});
}

TEST(NigateList, AFileThatIsThereButCannotBeReadIsNothingAndSaysWhy) {
  testing::TempFolder folder;
  ASSERT_TRUE(ReadNigateFile(folder / "nigate.tsv"));
  EXPECT_TRUE(ReadNigateFile(folder / "nigate.tsv")->entries.empty());
  std::filesystem::create_directory(folder / "folder.tsv");
  EXPECT_EQ(ReadNigateFile(folder / "folder.tsv"), std::nullopt);
  EXPECT_EQ(errno, EISDIR);
  const std::string big = folder.Write("big.tsv", kHeader);
  std::filesystem::resize_file(big, kNigateFileCap + 1);
  EXPECT_EQ(ReadNigateFile(big), std::nullopt);
  EXPECT_EQ(errno, EFBIG);
  folder.Write("good.tsv", kHeader + "温故知新\tおんこちしん\t意味\t1\t0\t\n");
  EXPECT_EQ(ReadNigateFile(folder / "good.tsv")->entries.size(), 1u);
}

TEST(NigateList, ResultsCountIntoRowsOfTheSameIdiom) {
  std::vector<NigateEntry> list = {{"温故知新", "古いよみ", "古い意味", 1, 0, "2026-01-01T00:00:00Z"}};
  using K = StudyResult::Kind;
  ApplyStudyResults(list, {{K::Missed, "温故知新", "おんこちしん", "意味", "2026-02-01T00:00:00Z"},
                           {K::Right, "一期一会", "いちごいちえ", "一生に一度", ""},
                           {K::Right, "温故知新", "おんこちしん", "意味", ""},
                           {K::Missed, "一期一会", "いちごいちえ", "一生に一度", "2026-02-02T00:00:00Z"}});
  EXPECT_EQ(list, (std::vector<NigateEntry>{
                      {"温故知新", "おんこちしん", "意味", 2, 1, "2026-02-01T00:00:00Z"},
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

// The written file stays within the readers' cap by the same rule as the row
// cap: whatever is dropped was missed longest ago.
TEST(NigateList, CapKeepsTheWrittenFileWithinTheReadersCap) {
  std::vector<NigateEntry> list;
  for (int i = 0; i < 6; ++i)
    list.push_back({"語" + std::to_string(i), "ご", std::string(100, 'x'), 1, 0,
                    i == 2 ? "" : "2026-03-0" + std::to_string(i) + "T00:00:00Z"});
  const auto rowSize = [&](std::size_t i) { return FormatNigateList({list[i]}).size() - kHeader.size(); };
  const std::size_t fullSize = FormatNigateList(list).size();
  // One byte short of dropping the never-missed row and the oldest miss: a third row goes too.
  const std::size_t budget = fullSize - rowSize(2) - rowSize(0) - 1;
  CapNigateList(list, budget);
  std::vector<std::string> kept;
  for (const auto& e : list) kept.push_back(e.idiom);
  EXPECT_EQ(kept, (std::vector<std::string>{"語3", "語4", "語5"}));
  EXPECT_LE(FormatNigateList(list).size(), budget);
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
