// Whole games on real physics: every shot is aimed from the balls' positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "game/core/save_record.h"
#include "tests/scenarios/scenario_support.h"

namespace nurariko::scenario {
namespace {

// Title screen to the first round in play.
nlohmann::json StartPlay(Scenario& sc) {
  // The wait lets the title screen get ready to take the Shift that starts the round, and the last
  // tick lets the game act on the key.
  sc.Run("wait 100\nkey shift\nwait 1");
  return sc.State();
}

// Plays one right row and checks that it counted; the amounts are the rule
// table's business.
nlohmann::json RightRow(Scenario& sc, const nlohmann::json& before) {
  // Compares with the state passed in, so that state must be the latest one. The phase check also
  // means this cannot be used for the row that clears a stage.
  sc.Run("answer right");
  const auto after = sc.State();
  EXPECT_EQ(after["GamePhase"], "Playing");
  EXPECT_GT(after["Score"].get<int>(), before["Score"].get<int>());
  EXPECT_EQ(after["Streak"], before["Streak"].get<int>() + 1);
  EXPECT_EQ(after["CorrectCount"], before["CorrectCount"].get<int>() + 1);
  // A row is four captured balls, so a round of two rows is finished when the count reaches 8.
  EXPECT_EQ(after["AnswerCount"], before["AnswerCount"].get<int>() + 4);
  return after;
}

TEST(Play, RightThenWrongRow) {
  Scenario sc;
  const auto start = StartPlay(sc);
  ASSERT_EQ(start["GamePhase"], "Playing");
  const auto right = RightRow(sc, start);
  // In RowResult 1 stands for a right row and 2 for a wrong one.
  EXPECT_EQ(right["RowResult"][0], 1);
  EXPECT_EQ(right["AnswerCount"], 4);

  sc.Run("answer wrong");
  const auto wrong = sc.State();
  EXPECT_EQ(wrong["RowResult"][1], 2);
  // A wrong row costs 100 points but never takes the score below zero: 250 would become 150, and
  // 60 would become 0.
  EXPECT_EQ(wrong["Score"], std::max(0, right["Score"].get<int>() - 100));
  EXPECT_EQ(wrong["Streak"], 0);
  EXPECT_EQ(wrong["Health"], right["Health"]);
  EXPECT_EQ(wrong["AnswerCount"], 8);
  const auto sounds = wrong["Sounds"].get<std::vector<int>>();
  // Searches the list instead of comparing it whole, since other sounds may have been played in
  // the same run.
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), 4), sounds.end()) << "the wrong-answer sound";
}

TEST(Play, FiveRightRowsEarnTheStreakBonus) {
  Scenario sc;
  auto state = StartPlay(sc);
  for (int row = 0; row < 5; ++row) {
    // A finished round takes no more rows, so Shift deals the next one. Over five rows this
    // happens before the third and the fifth, and the streak must survive both.
    if (state["AnswerCount"] == 8) {
      sc.Run("key shift\nwait 1");
      state = sc.State();
    }
    state = RightRow(sc, state);
  }
  EXPECT_EQ(state["Streak"], 5);
  const auto sounds = state["Sounds"].get<std::vector<int>>();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), 3), sounds.end()) << "the streak sound";
}

TEST(Play, PauseStopsTheClockAndCtrlResumes) {
  Scenario sc;
  StartPlay(sc);
  sc.Run("wait 30\nkey ctrl\nwait 1");
  const auto paused = sc.State();
  EXPECT_EQ(paused["GamePhase"], "Paused");
  EXPECT_EQ(paused["MessageLine1"], "一時停止中・・・。");
  sc.Run("wait 200");
  // The elapsed time must be exactly what it was when the pause began, however many ticks pass
  // meanwhile.
  EXPECT_EQ(sc.State()["CountdownElapsed"], paused["CountdownElapsed"]);
  sc.Run("key ctrl\nwait 1");
  const auto resumed = sc.State();
  EXPECT_EQ(resumed["GamePhase"], "Playing");
  EXPECT_TRUE(resumed["CountdownRunning"].get<bool>());
}

TEST(Play, TimeRunningOutEndsTheGameAndShiftRetriesTheStage) {
  Scenario sc;
  StartPlay(sc);
  sc.Run("answer right");  // points and health the retry must take back
  ASSERT_GT(sc.State()["Score"].get<int>(), 0);
  sc.Run("wait 2440");
  auto state = sc.State();
  // The explosion may still be running or already over at this point, so both phases are accepted.
  // The loop below then steps one tick at a time, with a limit so that a stuck game fails instead
  // of hanging.
  ASSERT_TRUE(state["GamePhase"] == "Exploding" || state["GamePhase"] == "GameOver") << state["GamePhase"];
  for (int i = 0; i < 200 && state["GamePhase"] != "GameOver"; ++i) {
    sc.Run("wait 1");
    state = sc.State();
  }
  ASSERT_EQ(state["GamePhase"], "GameOver");
  EXPECT_EQ(state["MessageLine1"], "サメが泣いています、さめざめと・・・。");
  sc.Run("key shift\nwait 1");
  state = sc.State();
  EXPECT_EQ(state["GamePhase"], "Playing");
  // Stage 1 began with no points and a new game's 20 health.
  EXPECT_EQ(state["Score"], 0);
  EXPECT_EQ(state["Health"], 20);
  EXPECT_EQ(state["StageStartScore"], 0);
  EXPECT_EQ(state["StageStartHealth"], 20);
  EXPECT_EQ(state["Stage"], 1);
}

// Plays right rows until the stage ends; skips a round whose balls cannot
// spell an idiom any more.
nlohmann::json ClearStage(Scenario& sc) {
  // Plays on until the stage is cleared or 200 steps are used up. It returns the last state in
  // either case, so the caller has to check the phase.
  auto state = sc.State();
  for (int guard = 0; guard < 200 && !state["StageCleared"].get<bool>(); ++guard) {
    // One key serves two situations: after a finished round Shift deals the next, and after a lost
    // game it retries the stage.
    if (state["AnswerCount"] == 8 || state["GamePhase"] == "GameOver") {
      sc.Run("key shift\nwait 1");
    } else {
      sc.Run("answer right");
    }
    state = sc.State();
  }
  return state;
}

TEST(Play, ThirtyRightAnswersClearEachStageAndTheGame) {
  Scenario sc;
  StartPlay(sc);
  auto state = ClearStage(sc);
  ASSERT_EQ(state["GamePhase"], "StageClear");
  EXPECT_EQ(state["MessageLine2"], "Shiftキーを押して次のステージへ進んでください。");
  sc.Run("key shift\nwait 1");
  state = sc.State();
  EXPECT_EQ(state["Stage"], 2);
  // The count of right answers starts again with each stage, so the second stage needs its own
  // thirty.
  EXPECT_EQ(state["CorrectCount"], 0);

  state = ClearStage(sc);
  ASSERT_EQ(state["GamePhase"], "GameClear");
  ASSERT_GT(state["Score"].get<int>(), 20000);
  EXPECT_EQ(state["HighScore"], state["Score"]);
  EXPECT_EQ(state["MessageLine1"], "記録更新！！おめでとうございます！！");

  std::ifstream in(sc.data() / "record1.dat", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The size is checked before unpacking, so a short or overlong file stops the test here.
  ASSERT_EQ(bytes.size(), SaveRecord::kSize);
  SaveRecord record;
  UnpackSaveRecord(std::as_bytes(std::span(bytes.data(), bytes.size())), record);
  EXPECT_EQ(record.HighScore, state["Score"].get<int>());
  EXPECT_EQ(record.CorrectCount, -1);
}

TEST(Play, SavedRoundResumesExactlyOnTheNextStart) {
  Scenario sc;
  StartPlay(sc);
  sc.Run("answer right");
  const auto afterRow = sc.State();
  // The first row has used up some balls, so the search takes the lowest index still active.
  int moving = 0;
  while (!afterRow["Ball"][moving]["Active"].get<bool>()) ++moving;
  sc.Run("capture " + std::to_string(moving) + " 400");
  sc.Run("wait 20");
  // Four captures from the first row and one from the second: the save is made in the middle of a
  // row, where a partly filled answer has to survive.
  ASSERT_EQ(sc.State()["AnswerCount"], 5);
  sc.Run("key esc\nwait 1");
  ASSERT_EQ(sc.State()["GamePhase"], "QuitPrompt");
  // Taken at the prompt, just before saving, as the reference for everything compared after the
  // restart.
  const auto atQuestion = sc.State();
  sc.Run("key y\nwait 1");
  ASSERT_TRUE(sc.State()["Closed"].get<bool>());

  // A different seed, so matching idioms and ball characters must come from the saved round and
  // not from the same deal being repeated.
  sc.Start(99);
  sc.Run("wait 100");
  ASSERT_EQ(sc.State()["GamePhase"], "ResumePrompt");
  sc.Run("key y\nwait 1");
  const auto resumed = sc.State();
  // Resuming leads to the ready screen first. The clock stands at the saved value until Shift
  // starts play.
  EXPECT_EQ(resumed["GamePhase"], "Ready");
  EXPECT_EQ(resumed["Score"], atQuestion["Score"]);
  EXPECT_EQ(resumed["AnswerCount"], 5);
  EXPECT_EQ(resumed["AnswerSlot"], atQuestion["AnswerSlot"]);
  EXPECT_EQ(resumed["RoundIdioms"], atQuestion["RoundIdioms"]);
  EXPECT_EQ(resumed["CountdownElapsed"], atQuestion["CountdownElapsed"]);
  for (int b = 0; b < 8; ++b) EXPECT_EQ(resumed["Ball"][b]["BallChar"], atQuestion["Ball"][b]["BallChar"]);

  sc.Run("key shift\nwait 40");
  const auto playing = sc.State();
  EXPECT_EQ(playing["GamePhase"], "Playing");
  EXPECT_EQ(playing["AnswerCount"], 5) << "the restored round goes on";
  EXPECT_GT(playing["CountdownElapsed"].get<int>(), atQuestion["CountdownElapsed"].get<int>());
}

TEST(Play, SkippingAfterTenRightAnswersCostsHealth) {
  Scenario sc;
  auto state = StartPlay(sc);
  // Reaches ten right answers by real play. The phase is checked on each pass, so a game that ends
  // early stops the test instead of looping on.
  while (state["CorrectCount"].get<int>() < 10) {
    sc.Run(state["AnswerCount"] == 8 ? "key shift\nwait 1" : "answer right");
    state = sc.State();
    ASSERT_EQ(state["GamePhase"], "Playing");
  }
  // The tenth right answer can complete a round, and Shift after a complete round is no skip.
  // Moving to a fresh round first makes the next Shift a real one, and health is read only after
  // that.
  if (state["AnswerCount"] == 8) {
    sc.Run("key shift\nwait 1");
    state = sc.State();
  }
  const int health = state["Health"];
  sc.Run("key shift\nwait 1");
  state = sc.State();
  // Exactly one health is lost, and the skip also ends the streak and leaves a new round with no
  // captures.
  EXPECT_EQ(state["Health"], health - 1);
  EXPECT_EQ(state["AnswerCount"], 0);
  EXPECT_EQ(state["Streak"], 0);
}

}  // namespace
}  // namespace nurariko::scenario
