// Rewriting nigate.tsv: lines that are no rows set aside, the cap kept, a
// file that cannot be read never replaced, and writers that never lose each
// other's changes.
#include "common/nigate_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "common/files.h"
#include "tests/common/temp_folder.h"

namespace nurariko {
namespace {

using testing::TempFolder;

const std::string kHeader = "idiom\treading\tmeaning\ttimes_missed\ttimes_right\tlast_missed\n";

void AddMiss(std::vector<NigateEntry>& entries, const std::string& idiom) {
  ApplyStudyResults(entries, {{StudyResult::Kind::Missed, idiom, "よみ", "意味", "2026-12-16T00:00:00Z"}});
}

TEST(NigateFile, LinesThatAreNoRowsGoVerbatimToTheSideFileAndRecordingGoesOn) {
  TempFolder folder;
  const std::string cp932 = "\x8E\xB5\x93\x5D\x94\xAA\x8B\x4E\t\x82\xB5\t\x88\xD3\x96\xA1\t1\t0\t";
  const std::string path = folder.Write("nigate.tsv", kHeader + "温故知新\tおんこちしん\t意味\t1\t0\t\r\n" +
                                                          cp932 + "\r\n七転八起\t\t\t1 \t0\t\n");
  EXPECT_EQ(UpdateNigateFile(path, [](auto& e) { AddMiss(e, "一期一会"); }), 2u);
  EXPECT_EQ(folder.Read("nigate.tsv"), kHeader + "温故知新\tおんこちしん\t意味\t1\t0\t\n" +
                                           "一期一会\tよみ\t意味\t1\t0\t2026-12-16T00:00:00Z\n");
  EXPECT_EQ(folder.Read("nigate.tsv.bad"), cp932 + "\n七転八起\t\t\t1 \t0\t\n");
  EXPECT_EQ(CountSetAsideLines(path), 2u);

  // Set aside once: the next write finds a clean list; later bad lines are added to the side file.
  folder.Write("nigate.tsv", folder.Read("nigate.tsv") + "garbage\n");
  EXPECT_EQ(UpdateNigateFile(path, [](auto& e) { AddMiss(e, "一期一会"); }), 1u);
  EXPECT_EQ(ReadNigateFile(path)->entries[1].timesMissed, 2u);
  EXPECT_EQ(folder.Read("nigate.tsv.bad"), cp932 + "\n七転八起\t\t\t1 \t0\t\ngarbage\n");
}

TEST(NigateFile, AFileThatCannotBeReadIsNeverReplaced) {
  TempFolder folder;
  const std::string big = folder.Write("big.tsv", kHeader);
  std::filesystem::resize_file(big, kNigateFileCap + 1);
  std::filesystem::create_symlink(folder / "nowhere.tsv", folder / "dangling.tsv");
  for (const std::string name : {"big.tsv", "dangling.tsv"}) {
    try {
      UpdateNigateFile(folder / name, [](auto& e) { AddMiss(e, "一期一会"); });
      ADD_FAILURE() << name << " replaced";
    } catch (const std::system_error& e) {
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(std::filesystem::file_size(big), kNigateFileCap + 1);
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "dangling.tsv"));
  EXPECT_FALSE(SomethingExistsAt(folder / "nowhere.tsv"));
}

// A valid list just under the readers' cap does not grow past it.
TEST(NigateFile, TheWrittenFileStaysReadable) {
  TempFolder folder;
  std::vector<NigateEntry> rows;
  const std::string meaning(8350, 'm'), longer(4000, 'n');
  for (int i = 0; i < 2000; ++i)
    rows.push_back({"語" + std::to_string(i), "ご", meaning, 1, 0, "2025-01-01T00:00:00Z"});
  const std::string path = folder.Write("nigate.tsv", FormatNigateList(rows));
  ASSERT_LT(std::filesystem::file_size(path), kNigateFileCap);
  ASSERT_GT(std::filesystem::file_size(path) + longer.size(), kNigateFileCap);
  UpdateNigateFile(path, [&](auto& e) {
    ApplyStudyResults(e, {{StudyResult::Kind::Missed, "新語", "しんご", longer, "2026-12-16T00:00:00Z"}});
  });
  EXPECT_LE(std::filesystem::file_size(path), kNigateFileCap);
  const auto back = ReadNigateFile(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->entries.back().idiom, "新語");
  // The earliest of the rows missed longest ago made room.
  EXPECT_EQ(back->entries.front().idiom, "語" + std::to_string(2001 - back->entries.size()));
  EXPECT_LT(back->entries.size(), 2001u);
}

// Writers in other processes, each counting its own results into one row:
// with every rewrite under the lock, no count is lost.
TEST(NigateFile, WritersInOtherProcessesLoseNothing) {
  TempFolder folder;
  const std::string path = folder / "nigate.tsv";
  constexpr int kWriters = 4, kWrites = 40;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (int i = 0; i < kWrites; ++i) UpdateNigateFile(path, [](auto& e) { AddMiss(e, "一期一会"); });
      ::_exit(0);
    }
    children.push_back(pid);
  }
  for (const pid_t pid : children) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const auto list = ReadNigateFile(path);
  ASSERT_TRUE(list && list->entries.size() == 1u);
  EXPECT_EQ(list->entries[0].timesMissed, std::uint32_t(kWriters * kWrites));
}

}  // namespace
}  // namespace nurariko
