// Every answer of scripted play reaches the learning record, with the result
// each way a round can end gives it.
#include <gtest/gtest.h>

#include <map>

#include "common/files.h"
#include "common/learning_record.h"
#include "common/nigate_list.h"
#include "game/playfield/playfield.h"
#include "game/rules/study_record.h"
#include "platform/headless/headless_platform.h"
#include "tests/scenarios/scenario_support.h"

namespace nurariko::scenario {
namespace {

using R = AnswerResult;
using Results = std::map<std::string, std::vector<R>>;

// Flushes the game's waiting answers before reading, as the file may lag behind play. A record
// that cannot be opened gives an empty list, which then fails the caller's comparison or row
// count.
std::vector<AnswerRow> Answers(Scenario& sc) {
  FlushStudyRecord(sc.game());
  RecordError error = RecordError::None;
  auto db = LearningRecord::Open((sc.data() / kLearningRecordFileName).string(), error, true);
  if (!db) return {};
  return db->Answers({}, error);
}

// Groups the results by idiom text and keeps their order within each idiom, so an idiom answered
// twice would show two entries and fail a comparison that expects one.
Results Recorded(Scenario& sc) {
  Results out;
  for (const auto& a : Answers(sc)) out[a.idiom].push_back(a.result);
  return out;
}

// The position in this list is the index that RowMatch uses, so a caller can turn a matched row
// into its idiom text.
std::vector<std::string> RoundIdioms(Scenario& sc) {
  const auto state = sc.State();
  return {state["RoundIdioms"][0]["Text"], state["RoundIdioms"][1]["Text"]};
}

std::vector<std::string> StartPlay(Scenario& sc) {
  sc.Run("wait 100\nkey shift\nwait 1");
  return RoundIdioms(sc);
}

// Each case runs in a scenario of its own, because a record shared between cases would mix their
// answers.
TEST(AnswersRecorded, EachWayARoundEndsGivesItsResult) {
  struct Case {
    const char* script;
    // Results of entry 0 and entry 1; for a right first row, entry "spelled" is the one it spelled.
    R spelledFirst, other;
    bool firstRowRight;
  };
  const Case cases[] = {
      {"answer right\nanswer wrong", R::Right, R::Missed, true},
      {"answer wrong\nanswer wrong", R::Missed, R::Missed, false},
      {"wait 2440", R::TimedOut, R::TimedOut, false},
      {"answer right\nwait 2440", R::Right, R::TimedOut, true},
      // A wrong first row and a round that ends before its eighth capture.
      {"answer wrong\nwait 2440", R::Missed, R::TimedOut, false},
      {"answer wrong\nkey shift\nwait 1", R::Missed, R::Skipped, false},
      {"key shift\nwait 1", R::Skipped, R::Skipped, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    Scenario sc;
    const auto round = StartPlay(sc);
    const bool firstRight = c.firstRowRight;
    // A right first row is played by itself, since which of the two idioms it spelled is known
    // only afterwards and the expected map depends on it.
    sc.Run(firstRight ? "answer right" : "wait 1");
    const int spelled = firstRight ? int(sc.State()["RowMatch"][0]) : 0;
    // Cuts off the part already played. From "answer right\nwait 2440" only "wait 2440" is left to
    // run.
    sc.Run(std::string(c.script).substr(firstRight ? std::string("answer right\n").size() : 0));
    // The indices 0 and 1 swap through 1 - spelled. If the first row spelled entry 1, round[1]
    // expects the right result and round[0] the other one.
    Results want{{round[std::size_t(spelled)], {c.spelledFirst}},
                 {round[std::size_t(1 - spelled)], {c.other}}};
    EXPECT_EQ(Recorded(sc), want);
  }
}

TEST(AnswersRecorded, AWrongFirstRowCountsWhenTheSecondRowClearsTheStage) {
  Scenario sc;
  const auto round = StartPlay(sc);
  // One short of the thirty right answers that clear a stage, so the single right row below ends
  // it.
  sc.game().s.score.CorrectCount = 29;
  sc.Run("answer wrong\nanswer right");
  ASSERT_EQ(sc.State()["GamePhase"], "StageClear");
  // The second row is the right one here, so its match is read. The miss must land on the idiom
  // left over, whichever entry that is.
  const int spelled = sc.State()["RowMatch"][1];
  EXPECT_EQ(Recorded(sc), (Results{{round[std::size_t(spelled)], {R::Right}},
                                   {round[std::size_t(1 - spelled)], {R::Missed}}}));
}

TEST(AnswersRecorded, ABumpThatDestroysTheSharkEndsTheRound) {
  Scenario sc;
  const auto round = StartPlay(sc);
  sc.Run("answer wrong");
  sc.game().s.score.Health = 1;
  // The shark's last health is spent as a bump would spend it.
  sc.game().s.score.Health = 0;
  // Called directly rather than through a collision. The first row was already judged wrong, so
  // only the second entry may become TimedOut.
  DestroyShark(sc.game());
  EXPECT_EQ(Recorded(sc), (Results{{round[0], {R::Missed}}, {round[1], {R::TimedOut}}}));
  sc.Run("key shift\nwait 1");
  EXPECT_EQ(Recorded(sc).size(), 2u) << "the round ends once";
}

TEST(AnswersRecorded, RowsCarryTextsModeAndOneGameIdPerRun) {
  Scenario sc;
  const auto round = StartPlay(sc);
  sc.Run("answer wrong\nanswer wrong\nkey shift\nwait 1\nanswer wrong\nanswer wrong");
  auto rows = Answers(sc);
  // Two rounds of two rows each. The Shift between them follows a finished round, so it adds no
  // skipped answers.
  ASSERT_EQ(rows.size(), 4u);
  for (const auto& a : rows) {
    EXPECT_EQ(a.gameId, rows[0].gameId);
    EXPECT_EQ(a.mode, AnswerMode::Game);
    EXPECT_FALSE(a.reading.empty());
    EXPECT_FALSE(a.meaning.empty());
    EXPECT_NEAR(double(a.answeredAt), double(std::time(nullptr)), 60);
  }
  // Starts the program again on the same data, so the four earlier rows stay and the new round
  // brings the total to six. Row 4 is the first of the new run.
  sc.Start(7);
  StartPlay(sc);
  sc.Run("answer wrong\nanswer wrong");
  rows = Answers(sc);
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_NE(rows[4].gameId, rows[0].gameId) << "a new run is a new game";
}

TEST(AnswersRecorded, AHaltWritesThePendingAnswersFirst) {
  Scenario sc;
  StartPlay(sc);
  sc.Run("answer wrong\nanswer wrong");
  EXPECT_THROW(sc.game().platform.errors.Halt("test"), HeadlessHalt);
  // The record is opened here without the helper above, because that helper flushes and would hide
  // a halt that had written nothing.
  RecordError error = RecordError::None;
  auto db = LearningRecord::Open((sc.data() / kLearningRecordFileName).string(), error, true);
  ASSERT_TRUE(db);
  EXPECT_EQ(db->Answers({}, error).size(), 2u);
}

TEST(AnswersRecorded, TheGameNoLongerWritesNigateTsv) {
  Scenario sc;
  StartPlay(sc);
  sc.Run("answer wrong\nanswer wrong");
  // Flushing first gives any waiting write the chance to land, so the missing file means
  // something.
  FlushStudyRecord(sc.game());
  EXPECT_FALSE(FileExists((sc.data() / kNigateFileName).string()));
}

}  // namespace
}  // namespace nurariko::scenario
