// The learning record: the memory model's table, the record's answers and
// states, the one-time import, the pending file, files that are not what
// they should be, and writers in other processes.
#include "common/learning_record.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "common/learning_import.h"
#include "common/learning_pending.h"
#include "common/learning_schedule.h"
#include "common/memory_model.h"
#include "common/nigate_list.h"
#include "tests/common/temp_folder.h"

namespace nurariko {
namespace {

using testing::TempFolder;
constexpr UnixTime kDay = 86400;
// This is 08:00 UTC: 1800000000 % 86400 is 28800 s. The tests that need an evening round down from
// here to midnight before they add hours.
constexpr UnixTime kT0 = 1800000000;

// The id is what marks two rows as the same answer, so a test gives different ids to answers that
// must both count. The mode is Game unless the caller changes it afterwards.
AnswerRow Answer(const std::string& idiom, UnixTime at, AnswerResult r, const std::string& id) {
  return {idiom, "よみ", "意味", at, r, AnswerMode::Game, "game", id};
}

// EXPECT lets the test go on after a failure, so the pointer returned can be null. A caller that
// needs the record to be there asserts it itself.
std::unique_ptr<LearningRecord> OpenOk(const std::string& path) {
  RecordError error = RecordError::None;
  auto db = LearningRecord::Open(path, error);
  EXPECT_EQ(error, RecordError::None);
  return db;
}

TEST(MemoryModel, PublishedFormulasOnPassAndFail) {
  struct Step {
    const char* what;
    std::vector<std::pair<bool, double>> answers;  // recalled, days after the previous answer
    double stability, difficulty;
  };
  // The second answer at 2.3065 days comes after one stability's time, since a first pass gives a
  // stability of 2.3065 and recall falls to 0.9 after that many days. An interval of 0.01 days is
  // 864 s, well within the same day. A difficulty of 0 means that the row does not check it.
  const Step table[] = {
      {"first pass", {{true, 0}}, 2.3065, 2.1178},
      {"first fail", {{false, 0}}, 0.212, 6.4133},
      {"pass when recall is 0.9", {{true, 0}, {true, 2.3065}}, 11.909, 2.1109},
      {"lapse when recall is 0.9", {{true, 0}, {false, 2.3065}}, 0.6172, 0},
      {"pass on the same day keeps stability", {{true, 0}, {true, 0.01}}, 2.3065, 2.1109},
      {"fail on the same day", {{true, 0}, {false, 0.01}}, 0.7751, 0},
  };
  for (const auto& step : table) {
    SCOPED_TRACE(step.what);
    MemoryState s;
    double t = 0;
    for (const auto& [recalled, days] : step.answers) {
      // The intervals add up, because NextMemoryState takes the moment of the answer and not the
      // time since the last one. The state carries the rest from step to step.
      t += days;
      s = NextMemoryState(s, recalled, kT0 + UnixTime(t * kDay));
    }
    EXPECT_NEAR(s.stability, step.stability, 2e-3);
    if (step.difficulty > 0) {
      EXPECT_NEAR(s.difficulty, step.difficulty, 2e-3);
    }
    EXPECT_EQ(s.reviews, step.answers.size());
  }
  // After one pass the stability is 2.3065 days, so with a target of 0.9 the idiom is not yet due
  // after 2 days and is due after 3.
  MemoryState s = NextMemoryState({}, true, kT0);
  EXPECT_NEAR(*PredictedRecall(s, kT0 + UnixTime(2.3065 * kDay)), 0.9, 1e-4) << "recall 0.9 after S days";
  EXPECT_NEAR(double(*NextDue(s, 0.9) - kT0) / kDay, 2.3065, 1e-4);
  EXPECT_GT(*NextDue(s, 0.8), *NextDue(s, 0.9)) << "a lower target waits longer";
  EXPECT_FALSE(IsDue(s, kT0 + 2 * kDay, 0.9));
  EXPECT_TRUE(IsDue(s, kT0 + 3 * kDay, 0.9));
  EXPECT_FALSE(PredictedRecall({}, kT0)) << "never reviewed: nothing predicted";
}

TEST(LearningRecord, AnswersMoveStatesAndCountOnceEvenWhenWrittenTwice) {
  TempFolder folder;
  auto db = OpenOk(folder / kLearningRecordFileName);
  ASSERT_TRUE(db);
  RecordError error = RecordError::None;
  {
    // Readers and the writer do not block each other: the record is in WAL mode.
    sqlite3* other = nullptr;
    // A plain SQLite connection of its own asks for the mode, so the answer comes from the file
    // and not from a setting of the connection under test. WAL mode is stored in the database
    // file.
    sqlite3_open((folder / kLearningRecordFileName).c_str(), &other);
    sqlite3_stmt* mode = nullptr;
    sqlite3_prepare_v2(other, "PRAGMA journal_mode", -1, &mode, nullptr);
    ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal");
    sqlite3_finalize(mode);
    sqlite3_close(other);
  }
  // The rows are not in time order: they fall on days 0, 3, 1 and 2. This lets the check on
  // Answers tell sorting by time from the order of writing.
  const std::vector<AnswerRow> rows = {Answer("温故知新", kT0, AnswerResult::Missed, "a/1"),
                                       Answer("温故知新", kT0 + 3 * kDay, AnswerResult::Right, "a/2"),
                                       Answer("一期一会", kT0 + kDay, AnswerResult::TimedOut, "a/3"),
                                       Answer("一期一会", kT0 + 2 * kDay, AnswerResult::Skipped, "a/4")};
  EXPECT_EQ(db->Append(rows, error), 4u);
  // Both rows carry ids that are already stored. The count returned is of answers newly added,
  // hence 0 and not 2, and the totals checked below must not have moved either.
  EXPECT_EQ(db->Append({rows[1], rows[3]}, error), 0u) << "a pending answer written again counts once";
  const auto idioms = db->Idioms(error);
  ASSERT_EQ(idioms.size(), 2u);
  EXPECT_EQ(idioms[0].idiom, "温故知新");
  EXPECT_EQ(idioms[0].timesMissed, 1u);
  EXPECT_EQ(idioms[0].timesRight, 1u);
  EXPECT_EQ(idioms[0].lastMissed, kT0);
  EXPECT_EQ(idioms[0].firstAnswered, kT0);
  // The stored state must equal the model applied to the idiom's answers from oldest to newest: a
  // miss at the start, then a pass three days later.
  MemoryState want = NextMemoryState(NextMemoryState({}, false, kT0), true, kT0 + 3 * kDay);
  EXPECT_EQ(idioms[0].memory, want);
  EXPECT_EQ(idioms[1].timesMissed, 2u) << "timed out and skipped are not recalled";
  EXPECT_EQ(db->Answers({}, error), (std::vector<AnswerRow>{rows[0], rows[2], rows[3], rows[1]}))
      << "in time order";
  // Three answers lie from day 1 to day 3 with both ends counted, so a size of 2 shows that the
  // range takes in just one of its two bounds. Ranges that meet at a bound therefore do not count
  // an answer twice.
  AnswerQuery q;
  q.since = kT0 + kDay;
  q.until = kT0 + 3 * kDay;
  EXPECT_EQ(db->Answers(q, error).size(), 2u);
  EXPECT_EQ(db->LastGame(std::nullopt, error)->answers, 4u);

  // The count is compared for a difference, not for a particular step: it tells a reader that
  // something changed, not how much.
  const auto before = db->ChangeCount(error);
  // Removing an idiom takes its answers along: of the four rows two belonged to it, so two are
  // left.
  EXPECT_TRUE(db->Remove({"一期一会"}, error));
  EXPECT_NE(db->ChangeCount(error), before);
  EXPECT_EQ(db->Idioms(error).size(), 1u);
  EXPECT_EQ(db->Answers({}, error).size(), 2u);
}

TEST(LearningRecord, AnOldListIsImportedOnceBadLinesSkippedTheFileUntouched) {
  TempFolder folder;
  // Two lines are good and two are bad: one has no tabs at all, and the last has an idiom that is
  // not valid UTF-8. The second good line has an empty last_missed, which is allowed.
  const std::string tsv =
      "idiom\treading\tmeaning\ttimes_missed\ttimes_right\tlast_missed\n"
      "温故知新\tおんこちしん\t古きを温ねて\t3\t1\t2026-12-16T03:18:41Z\n"
      "壊れた行\n"
      "一期一会\tいちごいちえ\t一生に一度\t0\t5\t\n"
      "\x82\xa0\t\t\t1\t0\t\n";
  const std::string nigate = folder.Write(kNigateFileName, tsv);
  auto db = OpenOk(folder / kLearningRecordFileName);
  RecordError error = RecordError::None;
  ASSERT_TRUE(ImportNigateOnce(*db, nigate, error));
  auto idioms = db->Idioms(error);
  ASSERT_EQ(idioms.size(), 2u);
  EXPECT_EQ(idioms[0].timesMissed, 3u);
  EXPECT_EQ(idioms[0].timesRight, 1u);
  EXPECT_EQ(idioms[0].meaning, "古きを温ねて");
  const UnixTime missed = 1797391121;  // 2026-12-16T03:18:41Z
  EXPECT_EQ(idioms[0].lastMissed, missed);
  EXPECT_EQ(idioms[0].memory, ImportedMemoryState(missed)) << "one failed review at the last miss";
  EXPECT_EQ(idioms[1].memory.reviews, 0u) << "never missed: nothing known of its timing";
  // The list is compared byte for byte, bad lines included, so the import may neither tidy the
  // file nor rewrite it.
  EXPECT_EQ(folder.Read(kNigateFileName), tsv);

  // Removed in the record, changed in the list: never imported again.
  EXPECT_TRUE(db->RemoveAll(error));
  // The added line holds an idiom the record has never had. An import that merely skipped known
  // idioms would take it in, so this shows that the import as a whole is remembered, even after
  // RemoveAll has emptied the record.
  folder.Write(kNigateFileName, tsv + "七転八起\tしちてんはっき\t\t1\t0\t\n");
  // Having nothing left to do counts as success, so a caller can run this at each start.
  ASSERT_TRUE(ImportNigateOnce(*db, nigate, error));
  EXPECT_TRUE(db->Idioms(error).empty());
}

// A study book closing during its first start's import stops it: nothing of
// the list is kept, and the next start imports it whole.
TEST(LearningRecord, AStoppedImportKeepsNothingAndIsDoneWholeNextTime) {
  TempFolder folder;
  const std::string nigate = folder.Write(kNigateFileName,
                                          "idiom\treading\tmeaning\ttimes_missed\ttimes_right\tlast_missed\n"
                                          "温故知新\tおんこちしん\t古きを温ねて\t3\t1\t\n"
                                          "一期一会\tいちごいちえ\t一生に一度\t0\t5\t\n");
  auto db = OpenOk(folder / kLearningRecordFileName);
  RecordError error = RecordError::None;
  // The flag is set before the import begins, so the import meets the request to stop on its first
  // look at it.
  std::atomic<bool> stop{true};
  EXPECT_FALSE(ImportNigateOnce(*db, nigate, error, &stop));
  EXPECT_TRUE(db->Idioms(error).empty());
  // The import must not be marked as done when it was stopped. If it were, the second call would
  // return true at once and the list would never come in.
  EXPECT_EQ(db->Imported(error), false);
  stop = false;
  ASSERT_TRUE(ImportNigateOnce(*db, nigate, error, &stop));
  EXPECT_EQ(db->Idioms(error).size(), 2u);
}

TEST(LearningRecord, PendingAnswersReadBackExactlyAndBadLinesCostOnlyThemselves) {
  // The idiom holds a tab, a backslash, a newline and a carriage return. Tabs and newlines part
  // the fields and lines of the pending text, so they must be escaped, and so must the backslash
  // for the escapes to read back without doubt.
  std::vector<AnswerRow> rows = {Answer("温\t故\\知\n新\r", kT0, AnswerResult::Skipped, "g/1"),
                                 Answer("一期一会", kT0 + 1, AnswerResult::Right, "g/2")};
  rows[1].mode = AnswerMode::Practice;
  const std::string text = FormatPendingAnswers(rows);
  EXPECT_EQ(ParsePendingAnswers(text), rows);
  // One bad line stands before the good ones and one after them, the latter with eight fields, so
  // neither may stop the reading or shift the rows around it.
  EXPECT_EQ(ParsePendingAnswers("junk\n" + text + "a\tb\tc\td\te\tf\t9\t0\n"), rows);
  // The cap is one byte short of the full text, so both rows cannot fit. The older row is dropped
  // whole; cutting the text at the cap would tear a line instead.
  const std::string small = FormatPendingAnswers(rows, text.size() - 1);
  EXPECT_EQ(ParsePendingAnswers(small), std::vector<AnswerRow>{rows[1]}) << "the newest kept within the cap";
}

// Each kind of file that is no record of ours: a message, and the file as it was.
TEST(LearningRecord, FilesThatAreNoRecordAreNeverChanged) {
  TempFolder folder;
  const std::string text = folder.Write("text", "this is no database, and stays as it is\n");
  ::mkfifo((folder / "fifo").c_str(), 0600);
  std::filesystem::create_symlink("/dev/null", folder / "device-link");
  // The link's target is an empty file, which SQLite would take as a new database and fill. If the
  // link were followed, the target would no longer be empty at the end.
  folder.Write("elsewhere/gakushu.sqlite", "");
  std::filesystem::create_symlink(folder / "elsewhere/gakushu.sqlite", folder / "link");
  {
    // This is a sound SQLite database with somebody else's table, so being readable by SQLite is
    // not enough to pass for a learning record.
    sqlite3* other = nullptr;
    sqlite3_open((folder / "other.sqlite").c_str(), &other);
    sqlite3_exec(other, "CREATE TABLE t(x); INSERT INTO t VALUES(1);", nullptr, nullptr, nullptr);
    sqlite3_close(other);
  }
  const struct {
    std::string name;
    RecordError error;
  } cases[] = {{"text", RecordError::NotDatabase},         {"fifo", RecordError::NotRegular},
               {"device-link", RecordError::NotRegular},   {"link", RecordError::NotRegular},
               {"other.sqlite", RecordError::NotDatabase}, {"", RecordError::NotRegular}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder / c.name;
    // symlink_status looks at the link itself, so a link replaced by a regular file would show up
    // as a changed type.
    const auto before = std::filesystem::symlink_status(path).type();
    // Reading the fifo would block until a writer came, and the empty name stands for the folder
    // itself, so for these two just the type is compared.
    const bool readable = c.name != "fifo" && !c.name.empty();
    const std::string bytes = readable ? folder.Read(c.name) : "";
    RecordError error = RecordError::None;
    EXPECT_FALSE(LearningRecord::Open(path, error));
    EXPECT_EQ(error, c.error);
    EXPECT_FALSE(RecordErrorMessage(error, c.name).empty());
    EXPECT_EQ(std::filesystem::symlink_status(path).type(), before);
    if (readable) {
      EXPECT_EQ(folder.Read(c.name), bytes);
    }
  }
  EXPECT_EQ(folder.Read("elsewhere/gakushu.sqlite"), "") << "a link is never followed";
  // SQLite keeps a WAL file beside the database under this suffix. Its absence shows that the
  // refused open left nothing next to the file.
  EXPECT_FALSE(std::filesystem::exists(folder / "text-wal"));
}

TEST(LearningRecord, AProtectedRecordIsReadButNeverWritten) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes through any permission";
  TempFolder folder;
  const std::string path = folder / kLearningRecordFileName;
  RecordError error = RecordError::None;
  // The record returned by OpenOk is a temporary, destroyed at the end of this statement, so it is
  // closed before the permissions change and the next open starts afresh.
  OpenOk(path)->Append({Answer("温故知新", kT0, AnswerResult::Right, "a/1")}, error);
  ::chmod(path.c_str(), 0444);
  auto db = LearningRecord::Open(path, error);
  ASSERT_TRUE(db);
  EXPECT_EQ(db->Idioms(error).size(), 1u);
  // Opening succeeds and reading works, so a caller learns that the record is protected from the
  // error of its first write.
  EXPECT_FALSE(db->Append({Answer("一期一会", kT0, AnswerResult::Right, "a/2")}, error));
  EXPECT_EQ(error, RecordError::ReadOnly);
}

TEST(LearningRecord, AHeldLockCostsAShortWaitNeverAHang) {
  TempFolder folder;
  const std::string path = folder / kLearningRecordFileName;
  auto db = OpenOk(path);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // In WAL mode an exclusive transaction shuts out other writers but not readers, so Append is the
  // call that has to meet the lock.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  RecordError error = RecordError::None;
  EXPECT_FALSE(db->Append({Answer("温故知新", kT0, AnswerResult::Right, "a/1")}, error));
  EXPECT_EQ(error, RecordError::Busy);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The same answer, with the same id, now counts as 1. The failed attempt therefore left nothing
  // behind, and trying again after Busy neither loses an answer nor doubles it.
  EXPECT_EQ(db->Append({Answer("温故知新", kT0, AnswerResult::Right, "a/1")}, error), 1u);
}

// Writers in other processes, each retrying a busy record as the game's
// writer does; one is killed in the middle of its writes.
TEST(LearningRecord, WritersInOtherProcessesLoseNothingAndAKillLeavesItWhole) {
  TempFolder folder;
  const std::string path = folder / kLearningRecordFileName;
  // The record is created and closed again before the forks. The children then find a finished
  // file, and no SQLite connection is carried across fork, which SQLite does not allow.
  OpenOk(path);
  constexpr int kWriters = 3, kWrites = 40;
  // This runs in a child, which leaves by _exit so that it never returns into the test runner
  // copied from the parent. The exit code tells where it failed: 10 and up while opening, 20 and
  // up while writing, plus the error's number.
  auto write = [&](int w, int writes) {
    RecordError error = RecordError::None;
    auto db = LearningRecord::Open(path, error);
    while (!db && error == RecordError::Busy) db = LearningRecord::Open(path, error);
    if (!db) ::_exit(10 + int(error));
    for (int i = 0; i < writes; ++i) {
      // Writer and step together make the id, so writer 2's fifth answer is "2/4" and no two
      // writers share one. Their times do coincide, so only the id keeps the answers apart.
      const auto a =
          Answer("一期一会", kT0 + i, AnswerResult::Missed, std::to_string(w) + "/" + std::to_string(i));
      // The answer is passed twice in one call and must be stored once. Busy leads to another try;
      // other errors end the child.
      while (!db->Append({a, a}, error))
        if (error != RecordError::Busy) ::_exit(20 + int(error));
    }
  };
  std::vector<pid_t> children;
  // One child more than kWriters is started. The last gets a million writes, so that it is still
  // at work when the others have done their 40 and the kill arrives.
  for (int w = 0; w <= kWriters; ++w) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      write(w, w == kWriters ? 1000000 : kWrites);
      ::_exit(0);
    }
    children.push_back(pid);
  }
  // The endless writer is left out here, since waiting for it would hold up the test; it is killed
  // and reaped after the loop.
  for (int w = 0; w < kWriters; ++w) {
    int status = 0;
    ::waitpid(children[std::size_t(w)], &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << WEXITSTATUS(status);
  }
  ::kill(children.back(), SIGKILL);
  ::waitpid(children.back(), nullptr, 0);
  auto db = OpenOk(path);
  RecordError error = RecordError::None;
  const auto idioms = db->Idioms(error);
  ASSERT_EQ(idioms.size(), 1u);
  const auto answers = db->Answers({}, error);
  // The three finished writers stored 3 * 40 = 120 answers. The killed one adds however many it
  // had committed, so just the lower bound is known.
  EXPECT_GE(answers.size(), std::size_t(kWriters * kWrites));
  EXPECT_EQ(idioms[0].timesMissed, answers.size()) << "the state moved with every answer, none twice";
  sqlite3* check = nullptr;
  sqlite3_open(path.c_str(), &check);
  sqlite3_stmt* stmt = nullptr;
  // The check reads the whole database for damage and gives the single row "ok" when it finds
  // none.
  sqlite3_prepare_v2(check, "PRAGMA integrity_check", -1, &stmt, nullptr);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "ok");
  sqlite3_finalize(stmt);
  sqlite3_close(check);
}

TEST(LearningSchedule, DueLowestRecallFirstAndTheDayBeginsAtLocalMidnight) {
  // Two of the four are due. A failed first review leaves a stability of 0.212 days, about five
  // hours, so both idioms missed in the past are below 0.9, the older one further. The idiom
  // passed at this very moment is not due, nor is the one never reviewed.
  std::vector<IdiomRecord> record(4);
  record[0].idiom = "新";  // never reviewed
  record[1].idiom = "昨日";
  record[1].memory = NextMemoryState({}, false, kT0 - kDay);
  record[2].idiom = "一週間";
  record[2].memory = NextMemoryState({}, false, kT0 - 7 * kDay);
  record[3].idiom = "今";
  record[3].memory = NextMemoryState({}, true, kT0);
  const auto due = DueIdioms(record, kT0, 0.9);
  ASSERT_EQ(due.size(), 2u);
  EXPECT_EQ(due[0]->idiom, "一週間");
  EXPECT_EQ(due[1]->idiom, "昨日");

  ::setenv("TZ", "Asia/Tokyo", 1);
  ::tzset();
  // Tokyo is nine hours ahead of UTC and has no summer time, so this is 15:00 UTC of the day
  // before, and local midnights lie exactly kDay apart.
  const UnixTime midnight = 1797346800;  // 2026-12-16T00:00:00+09:00
  EXPECT_EQ(StartOfLocalDay(midnight), midnight);
  EXPECT_EQ(StartOfLocalDay(midnight - 1), midnight - kDay);
  EXPECT_EQ(StartOfLocalDay(midnight + kDay - 1), midnight);
  record[0].firstAnswered = midnight;      // today
  record[1].firstAnswered = midnight - 1;  // yesterday, one second before midnight
  // One of the two was first answered since midnight, so 20 - 1 = 19 are left.
  EXPECT_EQ(NewIdiomsLeftToday(record, midnight + 3600, 20), 19);
  // Seen from one second before midnight, record[0] was first answered in the future and must not
  // count; if it did, 18 would be left.
  EXPECT_EQ(NewIdiomsLeftToday(record, midnight - 1, 20), 19) << "yesterday's new one counted yesterday";
  // A limit of 0 with one new idiom already met gives 0, not -1.
  EXPECT_EQ(NewIdiomsLeftToday(record, midnight + 3600, 0), 0);
  ::unsetenv("TZ");
  ::tzset();
}

TEST(LearningSchedule, TheDaysReviewLimitSharesItsReviewsAndKeepsTheRestDue) {
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  const UnixTime evening = kT0 - kT0 % kDay + 20 * 3600;  // 20:00 UTC
  // `due` idioms missed on days 1.. before; `reviewed` others answered before
  // today and again this morning; `newToday` first answered this morning.
  const auto recordOf = [&](int due, int reviewed, int newToday) {
    std::vector<IdiomRecord> record;
    for (int i = 0; i < due; ++i) {
      IdiomRecord r;
      r.idiom = "due" + std::to_string(i);
      // Idiom i was missed i + 1 days ago and not seen since, so all of them are due by evening
      // and a higher number means a lower predicted recall.
      r.firstAnswered = evening - (i + 1) * kDay;
      r.lastAnswered = r.firstAnswered;
      r.memory = NextMemoryState({}, false, *r.firstAnswered);
      record.push_back(r);
    }
    for (int i = 0; i < reviewed + newToday; ++i) {
      IdiomRecord r;
      r.idiom = "today" + std::to_string(i);
      r.firstAnswered = i < reviewed ? evening - 5 * kDay : evening - 3600;
      r.lastAnswered = evening - 3600;
      // Passed an hour ago, these are not due themselves. They matter only for how much of the
      // day's limit is already used.
      r.memory = NextMemoryState({}, true, evening - 3600);
      record.push_back(r);
    }
    return record;
  };
  // The third is taken of what is left of the limit and rounded down. With 4 left it is 1: "6",
  // then "2 1 0", then the rest. With 6 left it is 2: "6 5", then "3 2 1 0", then "4". With 2 of 4
  // used, 2 are left and the third is 0: "1 0" comes first. With 9 reviewed against a limit of 4
  // nothing is left, and asked is 0 rather than negative.
  const struct {
    int due, reviewed, newToday, limit;
    std::size_t asked;
    const char* text;
    const char* order;  // the due idioms' numbers, as practice asks them; "due6" was missed longest ago
  } cases[] = {
      {3, 0, 0, 4, 3, "今日の復習 3語", "2 1 0"},
      // A third of the limit to the least likely recalled, the rest to those that only just fell due.
      {7, 0, 0, 4, 4, "今日の復習 7語のうち4語", "6 2 1 0 5 4 3"},
      {7, 0, 0, 6, 6, "今日の復習 7語のうち6語", "6 5 3 2 1 0 4"},
      {7, 2, 0, 4, 2, "今日の復習 7語のうち2語", "1 0 6 5 4 3 2"},
      {7, 0, 3, 4, 4, "今日の復習 7語のうち4語", "6 2 1 0 5 4 3"},  // new ones are no reviews
      {7, 9, 0, 4, 0, "今日の復習 7語のうち0語", "6 5 4 3 2 1 0"},
      {0, 0, 0, 4, 0, "今日の復習 0語", ""},
  };
  for (const auto& c : cases) {
    // The plan's due list holds pointers into this record, so the record has to be kept in a
    // variable that outlives the plan.
    const auto record = recordOf(c.due, c.reviewed, c.newToday);
    LearningSettings settings;
    settings.targetRetention = 0.9;
    settings.dailyReviewLimit = c.limit;
    // The due list keeps all due idioms, also those beyond the limit; asked tells how many from
    // its front belong to today.
    const TodaysReviews t = PlanReviews(record, evening, settings);
    EXPECT_EQ(t.asked, c.asked) << c.text;
    EXPECT_EQ(TodaysReviewText(t.due.size(), t.asked), c.text);
    std::string order;
    // Cutting three letters turns "due6" into "6". An idiom named "today0" would leave "ay0" and
    // spoil the comparison, so this also shows that none of today's answered idioms are in the
    // list.
    for (const IdiomRecord* r : t.due) order += (order.empty() ? "" : " ") + r->idiom.substr(3);
    EXPECT_EQ(order, c.order) << c.text << " " << c.reviewed;
  }
  ::unsetenv("TZ");
  ::tzset();
}

TEST(LearningSchedule, TheNewLimitFollowsTheWeeksMissedReviews) {
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  const UnixTime evening = kT0 - kT0 % kDay + 20 * 3600;  // 20:00 UTC
  // `right` + `missed` idioms first answered `firstAgo` days before their
  // latest answer, `lastAgo` days before this evening; a right one was missed
  // before, so only the latest answer can count.
  struct Group {
    int right, missed;
    UnixTime lastAgo, firstAgo;
  };
  const auto recordOf = [&](const std::vector<Group>& groups) {
    std::vector<IdiomRecord> record;
    for (const Group& g : groups)
      for (int i = 0; i < g.right + g.missed; ++i) {
        IdiomRecord r;
        r.idiom = "idiom" + std::to_string(record.size());
        r.lastAnswered = evening - g.lastAgo * kDay - 3600;
        r.firstAnswered = *r.lastAnswered - g.firstAgo * kDay;
        // A latest answer counts as missed when lastMissed equals lastAnswered. The right ones get
        // their miss at the first answer instead, so a count of idioms ever missed would give
        // wrong shares.
        r.lastMissed = i < g.missed ? *r.lastAnswered : *r.firstAnswered;
        record.push_back(r);
      }
    return record;
  };
  // Misses of 2 in 10 give the upper limit and 5 in 10 the lower. Halfway between 20 and 45 is
  // 32.5, rounded to 33. In the two rows with an extra group of ten misses, counting that group
  // would make 11 of 20 missed, more than half, and pull the limit down from 45.
  const struct {
    const char* what;
    std::vector<Group> groups;
    int limit, limitMax, expected;
  } cases[] = {
      {"no reviews this week", {}, 20, 45, 45},
      {"few missed", {{8, 2, 1, 3}}, 20, 45, 45},
      {"many missed", {{5, 5, 1, 3}}, 20, 45, 20},
      {"between: 3 of 8, halfway", {{5, 3, 1, 3}}, 20, 45, 33},
      {"missed more than a week ago", {{0, 10, 8, 3}, {9, 1, 1, 3}}, 20, 45, 45},
      {"new idioms are no reviews", {{0, 10, 0, 0}, {9, 1, 1, 3}}, 20, 45, 45},
      {"the player's own fixed limit", {{9, 1, 1, 3}}, 10, 10, 10},
  };
  for (const auto& c : cases) {
    LearningSettings settings;
    settings.dailyNewLimit = c.limit;
    settings.dailyNewLimitMax = c.limitMax;
    EXPECT_EQ(TodaysNewLimit(recordOf(c.groups), evening, settings), c.expected) << c.what;
  }
  ::unsetenv("TZ");
  ::tzset();
}

TEST(LearningSchedule, SettingsHaveDefaultsAndBounds) {
  TempFolder folder;
  // The file does not exist yet, which gives the defaults and no failure.
  EXPECT_EQ(ReadLearningSettings(folder / "settei.ini").targetRetention, kDefaultTargetRetention);
  folder.Write("settei.ini", "[Learning]\r\nTargetRetention=0.85\r\nDailyNewLimit=35\r\n");
  EXPECT_EQ(ReadLearningSettings(folder / "settei.ini").targetRetention, 0.85);
  EXPECT_EQ(ReadLearningSettings(folder / "settei.ini").dailyNewLimit, 35);
  // Values out of range are treated in two ways: a retention of 2 falls back to the default, while
  // a limit of -4 is moved to the nearest bound, 0.
  folder.Write("settei.ini", "[Learning]\r\nTargetRetention=2\r\nDailyNewLimit=-4\r\n");
  EXPECT_EQ(ReadLearningSettings(folder / "settei.ini").targetRetention, kDefaultTargetRetention);
  EXPECT_EQ(ReadLearningSettings(folder / "settei.ini").dailyNewLimit, 0);
  EXPECT_EQ(ReadLearningSettings(folder / "settei.ini").dailyReviewLimit, kDefaultDailyReviewLimit);
  folder.Write("settei.ini", "[Learning]\r\nDailyReviewLimit=0\r\n");
  EXPECT_EQ(ReadLearningSettings(folder / "settei.ini").dailyReviewLimit, 1) << "practice always reviews";
  folder.Write("settei.ini", "[Learning]\r\nDailyReviewLimit=5000\r\n");
  EXPECT_EQ(ReadLearningSettings(folder / "settei.ini").dailyReviewLimit, 1000);
  folder.Write("settei.ini", "[Learning]\r\nDailyReviewLimit=35\r\n");
  EXPECT_EQ(ReadLearningSettings(folder / "settei.ini").dailyReviewLimit, 35);
  EXPECT_EQ(ReadLearningSettings(folder / "settei.ini").dailyNewLimitMax, kDefaultDailyNewLimitMax);

  // A limit given alone sets the maximum as well, even when it is 20 or 0, so the number cannot
  // grow with good results. A maximum given alone leaves the limit at its default, is raised to
  // that limit if lower, and is held to 1000.
  const struct {
    const char* ini;
    int limit, limitMax;
  } newLimits[] = {
      {"DailyNewLimitMax=60", kDefaultDailyNewLimit, 60},
      {"DailyNewLimit=35", 35, 35},  // a limit the player chose stays fixed
      {"DailyNewLimit=20", 20, 20},
      {"DailyNewLimit=0", 0, 0},
      {"DailyNewLimit=10\r\nDailyNewLimitMax=30", 10, 30},
      {"DailyNewLimitMax=5", kDefaultDailyNewLimit, kDefaultDailyNewLimit},  // never below the limit
      {"DailyNewLimitMax=5000", kDefaultDailyNewLimit, 1000},
  };
  for (const auto& c : newLimits) {
    folder.Write("settei.ini", std::string("[Learning]\r\n") + c.ini + "\r\n");
    const LearningSettings s = ReadLearningSettings(folder / "settei.ini");
    EXPECT_EQ(s.dailyNewLimit, c.limit) << c.ini;
    EXPECT_EQ(s.dailyNewLimitMax, c.limitMax) << c.ini;
  }
}

}  // namespace
}  // namespace nurariko
