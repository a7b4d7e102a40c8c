// The game's writer of the learning record: nothing added is ever dropped,
// whatever the record's file is doing; troubles are said once.
#include "game/rules/learning_recorder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "common/learning_pending.h"
#include "tests/common/temp_folder.h"

namespace nurariko {
namespace {

using testing::TempFolder;

std::size_t AnswersIn(const std::string& path) {
  RecordError error = RecordError::None;
  auto db = LearningRecord::Open(path, error, true);
  return db ? db->Answers({}, error).size() : 0;
}

TEST(LearningRecorder, DestroyedRightAfterAnAddItWritesWhatWasAdded) {
  TempFolder folder;
  const std::string path = folder / kLearningRecordFileName;
  for (int run = 0; run < 10; ++run) {
    LearningRecorder recorder(path, "", AnswerMode::Game);
    // The first while the writer is opening the record, the second once it waits for more.
    recorder.Add(AnswerResult::Missed, "温故知新", "おんこちしん", "意味");
    recorder.Flush();
    recorder.Add(AnswerResult::Right, "温故知新", "おんこちしん", "意味");
  }
  EXPECT_EQ(AnswersIn(path), 20u);
  EXPECT_FALSE(std::filesystem::exists(path + kPendingSuffix));
}

TEST(LearningRecorder, AnswersThatCannotBeWrittenWaitBesideTheRecordUntilTheNextStart) {
  TempFolder folder;
  const std::string path = folder / kLearningRecordFileName;
  const std::string junk = "the player's own file, not a record";
  folder.Write(kLearningRecordFileName, junk);
  {
    LearningRecorder recorder(path, "", AnswerMode::Practice);
    recorder.Add(AnswerResult::Right, "温故知新", "おんこちしん", "意味");
    recorder.Add(AnswerResult::TimedOut, "一期一会", "いちごいちえ", "意味");
    recorder.Flush();
    const auto message = recorder.TakeMessage();
    ASSERT_TRUE(message);
    EXPECT_NE(message->find("学習記録"), std::string::npos) << *message;
    recorder.Add(AnswerResult::Skipped, "七転八起", "しちてんはっき", "意味");
    recorder.Flush();
    EXPECT_FALSE(recorder.TakeMessage()) << "said once";
  }
  EXPECT_EQ(folder.Read(kLearningRecordFileName), junk) << "never replaced";
  EXPECT_EQ(ReadPendingAnswers(path).size(), 3u);

  // The player moves the file away: the next start writes the waiting answers first.
  std::filesystem::rename(path, folder / "kept-aside");
  {
    LearningRecorder recorder(path, "", AnswerMode::Game);
    recorder.Flush();
    EXPECT_FALSE(recorder.TakeMessage());
  }
  EXPECT_EQ(AnswersIn(path), 3u);
  EXPECT_FALSE(std::filesystem::exists(path + kPendingSuffix));
}

TEST(LearningRecorder, ALockHeldByAnotherProgramCostsNoAnswerAndNoLongWait) {
  TempFolder folder;
  const std::string path = folder / kLearningRecordFileName;
  { LearningRecorder warmup(path, "", AnswerMode::Game); }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    LearningRecorder recorder(path, "", AnswerMode::Game);
    recorder.Add(AnswerResult::Right, "温故知新", "おんこちしん", "意味");
    recorder.Flush();
    EXPECT_TRUE(recorder.TakeMessage());
  }  // the end does not wait for the lock: the answer goes to the pending file
  EXPECT_EQ(ReadPendingAnswers(path).size(), 1u);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  { LearningRecorder next(path, "", AnswerMode::Game); }
  EXPECT_EQ(AnswersIn(path), 1u);
}

}  // namespace
}  // namespace nurariko
