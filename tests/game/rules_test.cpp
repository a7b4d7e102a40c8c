/*
 * Plays rounds on a headless game and checks how the rules change score, health, streak, clock,
 * sounds and rendered texts. Most tests build a StartedGame, start play, overwrite the state they
 * need, and then capture balls through the playfield's own bullet test; the fourth and eighth
 * captures set off the judging. The state reached through s() is shared by the rules and the
 * display, so fields must be set after StartPlaying, which draws a round and sets the stage. Time
 * moves only when a test moves the headless clock, which makes bonuses and countdown values exact.
 */
#include "game/rules/rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "common/encoding.h"
#include "common/files.h"
#include "game/core/main_loop.h"
#include "game/core/save_record.h"
#include "game/rules/commands.h"
#include "game/rules/saved_game.h"
#include "tests/game/round_helpers.h"

namespace nurariko {
namespace {

using testing::CaptureIdiom;
using testing::CapturePositions;
using testing::GaugeRedPixels;
using testing::PutAddedIdiomInRound;
using testing::SetCountdownUsed;
using testing::ShowsLarge;
using testing::ShowsPicture;
using testing::ShowsSmall;
using testing::StartedGame;
using testing::StartPlaying;

std::string Utf8(const std::u16string& s) { return Utf16ToUtf8(s); }

// ------------------------------------------------------------- judging ----

struct RightRowCase {
  const char* name;
  std::uint32_t usedMs;
  int streakBefore, healthBefore;
  // points is the gain over the starting score of 1000, while healthAfter is the final value.
  int points, healthAfter, sound;
  const char* banner;
};

// Four captures complete row 0 and judge it at once, so the state can be read straight after
// CaptureIdiom without running any Ticks.
TEST(JudgeAnswerRow, RightRowScoresTimeBonusHealthAndStreak) {
  // The row is worth 100 points plus 10 for each second left of the first 30: 23 s used leaves 7
  // s, so 100 + 70 = 170. At 29.901 s the 99 ms left are worth nothing. From the fifth right row
  // in a row come 1000 more points and 5 more health: 400 + 1000 = 1400 and 20 + 4 + 5 = 29.
  // Starting at 48, the same gain of 9 stops at 50.
  const RightRowCase cases[] = {
      {"at once", 0, 0, 20, 400, 24, 2, "seikai.bmp"},
      {"after 23 s", 23000, 0, 20, 170, 21, 2, "seikai.bmp"},
      {"from 29.901 s no bonus", 29901, 0, 20, 100, 20, 2, "seikai.bmp"},
      {"late bonus is never negative", 45000, 0, 20, 100, 20, 2, "seikai.bmp"},
      {"fifth in a row", 0, 4, 20, 1400, 29, 3, "renzokuseikai.bmp"},
      {"sixth in a row too", 23000, 5, 20, 1170, 26, 3, "renzokuseikai.bmp"},
      {"health capped at 50", 0, 4, 48, 1400, 50, 3, "renzokuseikai.bmp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartedGame game;
    StartPlaying(game);
    auto& s = game.s();
    s.score.Score = 1000;
    s.score.Streak = c.streakBefore;
    s.score.Health = c.healthBefore;
    SetCountdownUsed(game, c.usedMs);
    // Sounds from starting the game are thrown away here, so the list compared below holds only
    // the captures and the verdict.
    game.hp().TakeSoundPlays();

    CaptureIdiom(game.g(), 0);

    EXPECT_EQ(s.score.Score, 1000 + c.points);
    EXPECT_EQ(s.score.Health, c.healthAfter);
    // The gauge draws two red pixels for each point of health.
    EXPECT_EQ(GaugeRedPixels(*s.display.GaugeTexture), 2 * c.healthAfter);
    EXPECT_EQ(s.score.CorrectCount, 1);
    EXPECT_EQ(s.score.Streak, c.streakBefore + 1);
    EXPECT_EQ(s.field.RowResult[0], 1);
    EXPECT_EQ(s.field.RowMatch[0], 0);
    // Sound 1 is heard once per captured ball, and the verdict sound follows the fourth.
    EXPECT_EQ(game.hp().TakeSoundPlays(), (std::vector<int>{1, 1, 1, 1, c.sound}));
    EXPECT_TRUE(s.question.VerdictBannerVisible);
    EXPECT_TRUE(ShowsPicture(game.g(), *s.display.VerdictBanner, c.banner));
    EXPECT_TRUE(ShowsSmall(game, *s.display.ScoreText, "得点:" + FormatNumber6(1000 + c.points)));
    EXPECT_TRUE(ShowsSmall(game, *s.display.CorrectText, "正解:1"));
    EXPECT_TRUE(
        ShowsSmall(game, *s.display.ReadingText[0], Utf8(s.catalogue.Yomi(s.question.RoundIdioms[0].Index))));
    // The second idiom gets a fresh 60 seconds.
    EXPECT_TRUE(s.phase.CountdownRunning);
    EXPECT_EQ(s.question.CountdownElapsed, 0);
    EXPECT_EQ(s.question.CountdownStart, game.hp().Now());
    // The clock has restarted, but its text stays at zeros until a countdown refresh draws the
    // time left.
    EXPECT_TRUE(ShowsSmall(game, *s.display.TimeText, "000000"));
  }
}

struct WrongRowCase {
  const char* name;
  // Pair string positions in capture order: 0 to 3 belong to RoundIdioms entry 0, and 4 to 7 to
  // entry 1.
  std::vector<std::int32_t> positions;
  int scoreBefore, scoreAfter;
};

// A character outside the basic plane is one ball, drawn whole (never half a
// surrogate pair, which draws as U+FFFD), and the row that spells it is right.
TEST(JudgeAnswerRow, ACharacterOutsideTheBasicPlaneIsOneBall) {
  StartedGame game;
  StartPlaying(game);
  auto& s = game.s();
  // This has to follow StartPlaying, because it replaces entry 0 of the round already drawn and
  // puts the new pair on the balls.
  PutAddedIdiomInRound(game.g(), 0, u"𠮟咤激励", u"大声で励ます", u"しったげきれい");
  for (int b = 0; b < 8; ++b) {
    // Which ball carries position 0 depends on the deal, so the loop looks for it. Positions count
    // characters, not UTF-16 units: the first character here takes two units but only one
    // position.
    if (s.field.BallCharPos[std::size_t(b)] != 0) continue;
    EXPECT_EQ(s.field.BallChar[std::size_t(b)], u"𠮟");
    EXPECT_TRUE(ShowsLarge(game, *s.display.BallCharText[std::size_t(b)], "𠮟"));
  }
  const std::int32_t correct = s.score.CorrectCount;
  CaptureIdiom(game.g(), 0);
  EXPECT_EQ(s.field.RowResult[0], 1);
  EXPECT_EQ(s.score.CorrectCount, correct + 1);
}

// A wrong row takes 100 points and clears the streak but leaves health alone. The clock keeps
// running, since the second row is still to be filled.
TEST(JudgeAnswerRow, WrongRowCostsPointsAndBreaksStreak) {
  // The second case has three characters of idiom 0 and one of idiom 1, so a partial match earns
  // nothing. In the third, 60 - 100 would be negative and is held at 0.
  const WrongRowCase cases[] = {
      {"right characters, wrong order", {1, 0, 2, 3}, 500, 400},
      {"characters of both idioms", {0, 1, 2, 4}, 500, 400},
      {"score never below zero", {3, 2, 1, 0}, 60, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartedGame game;
    StartPlaying(game);
    auto& s = game.s();
    s.score.Score = c.scoreBefore;
    s.score.Streak = 3;
    s.score.Health = 20;
    game.hp().TakeSoundPlays();

    CapturePositions(game.g(), c.positions);

    EXPECT_EQ(s.score.Score, c.scoreAfter);
    EXPECT_EQ(s.score.Streak, 0);
    EXPECT_EQ(s.score.Health, 20);
    EXPECT_EQ(s.score.CorrectCount, 0);
    EXPECT_EQ(s.field.RowResult[0], 2);
    // RowMatch holds the RoundIdioms entry that the row spelled, or -1 when it spelled neither.
    EXPECT_EQ(s.field.RowMatch[0], -1);
    // Only the last sound is compared, because the capture sounds come before the verdict.
    EXPECT_EQ(game.hp().TakeSoundPlays().back(), 4);
    EXPECT_TRUE(ShowsPicture(game.g(), *s.display.VerdictBanner, "fuseikai.bmp"));
    EXPECT_TRUE(ShowsSmall(game, *s.display.StreakText, "連続正解:0"));
    EXPECT_TRUE(s.phase.CountdownRunning);
  }
}

// Rows fill in capture order and are not tied to an idiom: spelling entry 1 first gives RowMatch
// {1, 0}, and both rows count as right. With all eight balls captured there is nothing left to
// time.
TEST(JudgeAnswerRow, EitherRowMaySpellEitherIdiomAndTheClockStopsAfterEight) {
  StartedGame game;
  StartPlaying(game);
  auto& s = game.s();
  CaptureIdiom(game.g(), 1);
  CaptureIdiom(game.g(), 0);
  EXPECT_EQ(s.field.RowMatch, (std::array<std::int32_t, 2>{1, 0}));
  EXPECT_EQ(s.field.RowResult, (std::array<std::int32_t, 2>{1, 1}));
  EXPECT_EQ(s.score.CorrectCount, 2);
  EXPECT_FALSE(s.phase.CountdownRunning);
  // The reading follows the matched entry, not the row number, so row 0 shows the reading of entry
  // 1.
  EXPECT_TRUE(
      ShowsSmall(game, *s.display.ReadingText[0], Utf8(s.catalogue.Yomi(s.question.RoundIdioms[1].Index))));
}

struct MissedCase {
  const char* name;
  // Capture orders: row0 is captured first and fills row 0, then row1 fills row 1.
  std::vector<std::int32_t> row0, row1;
  int missedForRow0, missedForRow1;  // RoundIdioms entry shown, -1 when the row was right
};

// The answer for a wrong row 0 can depend on what row 1 spells, so it is checked only after the
// eighth capture.
TEST(JudgeAnswerRow, AfterEighthCaptureWrongRowsShowTheIdiomNotSpelled) {
  // When one row is right, the wrong one shows the other idiom: if row 1 spelled entry 0, row 0
  // shows entry 1. When both are wrong, each row shows the entry with its own number.
  const MissedCase cases[] = {
      {"row 1 spelled idiom 0", {5, 4, 6, 7}, {0, 1, 2, 3}, 1, -1},
      {"row 1 spelled idiom 1", {1, 0, 2, 3}, {4, 5, 6, 7}, 0, -1},
      {"row 0 spelled idiom 1", {4, 5, 6, 7}, {1, 0, 2, 3}, -1, 0},
      {"row 0 spelled idiom 0", {0, 1, 2, 3}, {5, 4, 6, 7}, -1, 1},
      {"both wrong", {4, 1, 2, 3}, {0, 5, 6, 7}, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartedGame game;
    StartPlaying(game);
    auto& s = game.s();
    CapturePositions(game.g(), c.row0);
    CapturePositions(game.g(), c.row1);
    const int missed[2] = {c.missedForRow0, c.missedForRow1};
    for (int row = 0; row < 2; ++row) {
      if (missed[row] < 0) continue;
      const auto index = s.question.RoundIdioms[missed[row]].Index;
      EXPECT_TRUE(ShowsLarge(game, *s.display.AnswerText[row], Utf8(s.catalogue.Jukugo(index))))
          << "row " << row;
      EXPECT_TRUE(ShowsSmall(game, *s.display.ReadingText[row], Utf8(s.catalogue.Yomi(index))))
          << "row " << row;
    }
  }
}

// ---------------------------------------------------------- stage end ----

TEST(StageEnd, ThirtiethAnswerFromRowZeroEndsStageOneAtOnce) {
  // The thirtieth right answer ends the stage after four captures, with the second idiom still on
  // the balls.
  StartedGame game;
  StartPlaying(game);
  auto& s = game.s();
  s.score.CorrectCount = 29;
  game.hp().TakeSoundPlays();

  CaptureIdiom(game.g(), 0);

  EXPECT_EQ(CurrentPhase(s), GamePhase::StageClear);
  EXPECT_FALSE(s.phase.PlayActive);
  EXPECT_FALSE(s.phase.CountdownRunning);  // no countdown for the second idiom
  EXPECT_FALSE(s.question.VerdictBannerVisible);
  // The verdict sound 2 still plays before the stage sound 9, although the verdict banner is
  // already hidden.
  EXPECT_EQ(game.hp().TakeSoundPlays(), (std::vector<int>{1, 1, 1, 1, 2, 9}));
  EXPECT_TRUE(ShowsPicture(game.g(), *s.display.ResultBanner, "StageClear.bmp"));
  EXPECT_EQ(s.phase.MessageLine1, "おめでとうございます！！");
  EXPECT_EQ(s.phase.MessageLine2, "Shiftキーを押して次のステージへ進んでください。");
  // Clearing stage 1 does not write the record file; the game clear below does.
  EXPECT_FALSE(FileExists((game.userDir() / "record1.dat").string()));

  FormKeyDown(game.g(), VK_SPACE_KEY);  // no shot until Shift
  EXPECT_TRUE(std::none_of(s.field.Bullet.begin(), s.field.Bullet.end(), [](auto& b) { return b.Active; }));
}

struct GameClearCase {
  const char* name;
  // The score before the last row, which adds exactly 100 points in this test.
  int scoreBefore, highScoreBefore;
  std::string line1;
  int highScoreAfter;
  bool blink;
};

// A cleared game rewrites record1.dat with the high score and no game to resume, and keeps the
// other fields of the record.
TEST(StageEnd, GameClearWritesTheRecordAndMayBeatTheHighScore) {
  // The high score must be beaten, not just reached: 29900 + 100 = 30000 passes 20000, while 19900
  // + 100 = 20000 only ties and leaves the plain message and no blinking.
  const GameClearCase cases[] = {
      {"new record", 29900, 20000, "記録更新！！おめでとうございます！！", 30000, true},
      {"a tie is no record", 19900, 20000, "おめでとうございます！！", 20000, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartedGame game;
    StartPlaying(game);
    auto& s = game.s();
    // The same thirtieth answer that ends stage 1 clears the whole game on stage 2.
    s.score.Stage = 2;
    s.score.CorrectCount = 29;
    s.score.Score = c.scoreBefore;
    s.score.HighScore = c.highScoreBefore;
    s.record.CorrectCount = 12;  // a saved game that the clear uses up
    s.record.Score = 777;
    SetCountdownUsed(game, 30000);  // 100 points, no bonus
    game.hp().TakeSoundPlays();

    CaptureIdiom(game.g(), 0);

    EXPECT_EQ(CurrentPhase(s), GamePhase::GameClear);
    EXPECT_EQ(s.phase.GameClearTime, game.hp().Now());
    EXPECT_EQ(game.hp().TakeSoundPlays().back(), 5);
    EXPECT_TRUE(ShowsPicture(game.g(), *s.display.ResultBanner, "GameClear.bmp"));
    EXPECT_EQ(s.phase.MessageLine1, c.line1);
    EXPECT_EQ(s.phase.MessageLine2, "Shiftキーを押すと最初からゲームが始まります。");
    EXPECT_EQ(s.score.HighScore, c.highScoreAfter);
    EXPECT_EQ(s.question.NewRecordBlink, c.blink);

    const auto bytes = ReadWholeFile((game.userDir() / "record1.dat").string());
    // These must be ASSERTs: the lines after them dereference the optional and unpack a record of
    // exactly kSize bytes.
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), SaveRecord::kSize);
    SaveRecord onDisk;
    UnpackSaveRecord(std::as_bytes(std::span(bytes->data(), bytes->size())), onDisk);
    // A CorrectCount of -1 marks a record without a saved game, which is why SavedGameExists is
    // false below.
    EXPECT_EQ(onDisk.CorrectCount, -1);
    EXPECT_EQ(onDisk.HighScore, c.highScoreAfter);
    EXPECT_EQ(onDisk.Score, 777);  // the rest of the record as it was
    EXPECT_FALSE(SavedGameExists(s));

    // Shift goes on to a new game under the high score just reached.
    FormKeyDown(game.g(), VK_SHIFT_KEY);
    EXPECT_TRUE(ShowsSmall(game, *s.display.HighScoreText, "最高得点:" + FormatNumber6(c.highScoreAfter)));
  }
}

TEST(StageEnd, GameClearThatCannotWriteTheRecordThrows) {
  StartedGame game;
  StartPlaying(game);
  auto& s = game.s();
  s.score.Stage = 2;
  s.score.CorrectCount = 29;
  // Without its directory the record file cannot be created, so the write at game clear fails.
  std::filesystem::remove_all(game.userDir());
  // The first three captures stand outside the throw check, which pins the exception to the
  // fourth, the one that judges the row.
  CapturePositions(game.g(), {0, 1, 2});
  EXPECT_ANY_THROW(CapturePositions(game.g(), {3}));
  // The flag is set before the exception leaves, so the state already says the game was cleared
  // even though no record was written.
  EXPECT_TRUE(s.phase.GameClearShown);
}

// ---------------------------------------------------------- countdown ----

TEST(Countdown, RefreshesEveryFortyTicksAndDestroysTheSharkAtTheLimit) {
  StartedGame game;
  StartPlaying(game);
  auto& s = game.s();
  auto& q = s.question;
  // Two seconds short of the 60000 ms limit, so the steps below can approach it and reach it
  // exactly.
  q.CountdownElapsed = 58000;
  q.CountdownTicks = 0;
  q.CountdownStart = game.hp().Now();
  // The version changes when the texture is redrawn, so an equal version proves that the 39 steps
  // drew nothing.
  const auto before = s.display.TimeText->Version();

  for (int i = 0; i < 39; ++i) CountdownStep(game.g());
  EXPECT_EQ(q.CountdownTicks, 39);
  EXPECT_EQ(s.display.TimeText->Version(), before);

  game.hp().Advance(1000);
  // The fortieth step adds the time since CountdownStart to CountdownElapsed and moves the start
  // to now, so no time is counted twice: 58000 + 1000 = 59000, and (60000 - 59000) / 1000 shows as
  // 1.
  CountdownStep(game.g());
  EXPECT_EQ(q.CountdownTicks, 0);
  EXPECT_EQ(q.CountdownElapsed, 59000);
  EXPECT_EQ(q.CountdownStart, game.hp().Now());
  EXPECT_TRUE(ShowsSmall(game, *s.display.TimeText, "000001"));
  EXPECT_FALSE(s.phase.SharkDestroyed);

  // Whole seconds left, rounded down: half a second shows as none, and the shark lives on.
  game.hp().Advance(500);
  for (int i = 0; i < 40; ++i) CountdownStep(game.g());
  EXPECT_EQ(q.CountdownElapsed, 59500);
  EXPECT_TRUE(ShowsSmall(game, *s.display.TimeText, "000000"));
  EXPECT_FALSE(s.phase.SharkDestroyed);
  EXPECT_EQ(CurrentPhase(s), GamePhase::Playing);

  // 59500 + 500 = 60000: the limit itself is enough to destroy the shark, though the text has
  // shown zeros since the last refresh.
  game.hp().Advance(500);
  for (int i = 0; i < 40; ++i) CountdownStep(game.g());
  EXPECT_EQ(q.CountdownElapsed, 60000);
  EXPECT_TRUE(ShowsSmall(game, *s.display.TimeText, "000000"));
  EXPECT_EQ(CurrentPhase(s), GamePhase::Exploding);
  EXPECT_FALSE(s.phase.PlayActive);
  EXPECT_FALSE(s.phase.CountdownRunning);
}

// The millisecond clock is an unsigned 32-bit count that wraps to 0. Unsigned subtraction still
// gives the right span: 0x100 - 0xFFFFFF00 = 0x200, so 512 ms are added to the 1000 already
// banked.
TEST(Countdown, BanksAcrossTheClockWrap) {
  StartedGame game;
  StartPlaying(game);
  auto& q = game.s().question;
  q.CountdownElapsed = 1000;
  q.CountdownStart = 0xFFFFFF00u;
  game.hp().SetNow(0x100);
  BankCountdown(game.g());
  EXPECT_EQ(q.CountdownElapsed, 1000 + 0x200);
}

// -------------------------------------------- rows finished while paused ----

TEST(PausedPlay, RowFinishedDuringPauseIsJudgedWithoutChargingThePause) {
  StartedGame game;
  StartPlaying(game);
  auto& s = game.s();
  s.score.Score = 0;
  SetCountdownUsed(game, 10000);
  // Ctrl pauses play with 10 s on the idiom's clock; the 5 s that pass afterwards must not reduce
  // the bonus.
  FormKeyDown(game.g(), VK_CONTROL_KEY);
  ASSERT_EQ(CurrentPhase(s), GamePhase::Paused);
  game.hp().Advance(5000);

  CaptureIdiom(game.g(), 0);      // a bullet fired before the pause
  // 100 for the row plus 10 for each of the 20 seconds left.
  EXPECT_EQ(s.score.Score, 300);  // bonus for 10 s, not 15
  EXPECT_EQ(s.question.CountdownElapsed, 0);
  EXPECT_FALSE(s.phase.CountdownRunning);  // the second idiom's clock waits for Ctrl
  EXPECT_TRUE(ShowsSmall(game, *s.display.TimeText, "000000"));

  game.hp().Advance(3000);
  FormKeyDown(game.g(), VK_CONTROL_KEY);
  EXPECT_TRUE(s.phase.CountdownRunning);
  // The clock starts from the moment of resuming, so the 3 s spent paused after the judging are
  // not charged to the second idiom either.
  EXPECT_EQ(s.question.CountdownStart, game.hp().Now());
}

// Resuming normally starts the countdown, but here all eight balls are captured, so there is no
// idiom left to time.
TEST(PausedPlay, RoundFinishedDuringPauseKeepsItsClockStoppedOnResume) {
  StartedGame game;
  StartPlaying(game);
  auto& s = game.s();
  CaptureIdiom(game.g(), 0);
  FormKeyDown(game.g(), VK_CONTROL_KEY);
  CaptureIdiom(game.g(), 1);
  FormKeyDown(game.g(), VK_CONTROL_KEY);
  EXPECT_EQ(CurrentPhase(s), GamePhase::Playing);
  EXPECT_TRUE(s.phase.PlayActive);
  EXPECT_FALSE(s.phase.CountdownRunning);
}

// A stage won by a late bullet replaces the pause with the result screen. PauseActive has to be
// cleared too, and Shift then leads on to stage 2.
TEST(PausedPlay, StageWonDuringPauseShowsTheResultAndShiftGoesOn) {
  StartedGame game;
  StartPlaying(game);
  auto& s = game.s();
  s.score.CorrectCount = 29;
  FormKeyDown(game.g(), VK_CONTROL_KEY);
  CaptureIdiom(game.g(), 0);
  EXPECT_EQ(CurrentPhase(s), GamePhase::StageClear);
  EXPECT_FALSE(s.phase.PauseActive);
  EXPECT_EQ(s.phase.MessageLine1, "おめでとうございます！！");

  FormKeyDown(game.g(), VK_SHIFT_KEY);
  EXPECT_EQ(CurrentPhase(s), GamePhase::Playing);
  EXPECT_EQ(s.score.Stage, 2);
}

// Unlike a pause, the save question stays in front: the win is recorded in StageCleared, but the
// phase and the message remain those of the question.
TEST(PausedPlay, StageWonAtTheSaveQuestionKeepsTheQuestion) {
  StartedGame game;
  StartPlaying(game);
  auto& s = game.s();
  s.score.CorrectCount = 29;
  FormKeyDown(game.g(), VK_ESCAPE_KEY);
  CaptureIdiom(game.g(), 0);
  EXPECT_EQ(CurrentPhase(s), GamePhase::QuitPrompt);
  EXPECT_EQ(s.phase.MessageLine1, "ゲームを保存しますか？以前のデータは破棄されます。");
  EXPECT_TRUE(s.phase.StageCleared);
}

// -------------------------------------------------------- skip penalty ----

struct SkipCase {
  const char* name;
  int resumeState;
  bool playActive;
  // captured is the number of balls already caught in the round; at 8 the round is complete and
  // skipping costs nothing.
  int correct, captured, health;
  // The value expected from SkipPenalty itself: true when the lost point was the last one and the
  // shark is destroyed.
  bool destroys;
  int healthAfter;
};

TEST(SkipPenalty, CostsOneHealthFromTenCorrectAnswersWhileARoundIsOpen) {
  // The first case meets every condition and pays 20 - 1 = 19. The next four each change a single
  // condition and pay nothing. In the last, health goes from 1 to 0, which destroys the shark.
  const SkipCase cases[] = {
      {"ten correct, round open", 2, true, 10, 3, 20, false, 19},
      {"nine correct", 2, true, 9, 3, 20, false, 20},
      {"round complete", 2, true, 10, 8, 20, false, 20},
      {"resumed game not yet started", 1, true, 10, 3, 20, false, 20},
      {"play stopped", 2, false, 10, 3, 20, false, 20},
      {"last point of health", 2, true, 15, 0, 1, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartedGame game;
    StartPlaying(game);
    auto& s = game.s();
    s.phase.ResumeState = c.resumeState;
    s.phase.PlayActive = c.playActive;
    s.score.CorrectCount = c.correct;
    s.field.AnswerCount = c.captured;
    s.score.Health = c.health;
    EXPECT_EQ(SkipPenalty(game.g()), c.destroys);
    EXPECT_EQ(s.score.Health, c.healthAfter);
    EXPECT_EQ(s.phase.SharkDestroyed, c.destroys);
  }
}

// ------------------------------------------------ after a result screen ----

struct ContinueCase {
  const char* name;
  bool gameOver, stageCleared, gameClear;
  int stage;
  int stageAfter, scoreAfter, healthAfter;
};

TEST(ContinueAfterResult, RetriesAdvancesOrStartsOver) {
  // The stage began with 300 points and 15 health and now stands at 5000 and 30. Game over goes
  // back to 300 and 15 on the same stage, a cleared stage 1 carries 5000 and 30 into stage 2, and
  // a cleared game starts again on stage 1 with 0 and 20.
  const ContinueCase cases[] = {
      {"game over retries the stage", true, false, false, 2, 2, 300, 15},
      {"stage 1 cleared", false, true, false, 1, 2, 5000, 30},
      {"game cleared", false, true, true, 2, 1, 0, 20},
      {"stage 0 cleared counts as a cleared game", false, true, false, 0, 1, 0, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartedGame game;
    StartPlaying(game);
    auto& s = game.s();
    s.phase.GameOverShown = c.gameOver;
    s.phase.StageCleared = c.stageCleared;
    s.phase.GameClearShown = c.gameClear;
    s.phase.ParadeStarted = c.gameClear;
    s.phase.StageStartScore = 300;
    s.phase.StageStartHealth = 15;
    s.score.Stage = c.stage;
    s.score.Score = 5000;
    s.score.Health = 30;
    s.score.CorrectCount = 30;
    s.score.Streak = 7;
    s.phase.MusicOn = false;  // the music restart is a case of its own
    game.hp().TakeMusicCalls();

    ContinueAfterResult(game.g());

    EXPECT_EQ(s.score.Stage, c.stageAfter);
    EXPECT_EQ(s.score.Score, c.scoreAfter);
    EXPECT_EQ(s.score.Health, c.healthAfter);
    EXPECT_EQ(s.score.CorrectCount, 0);
    EXPECT_EQ(s.score.Streak, 0);
    EXPECT_FALSE(s.phase.GameOverShown || s.phase.StageCleared || s.phase.GameClearShown ||
                 s.phase.ParadeStarted);
    // After a clear, the values the next stage begins with become the ones a later game over
    // returns to.
    if (c.stageCleared) {
      EXPECT_EQ(s.phase.StageStartScore, c.scoreAfter);
      EXPECT_EQ(s.phase.StageStartHealth, c.healthAfter);
    }
    if (c.gameClear) {  // the fanfare stops
      const auto calls = game.hp().TakeMusicCalls();
      EXPECT_NE(std::count(calls.begin(), calls.end(), "Mp3Stop"), 0);
    }
    EXPECT_TRUE(ShowsSmall(game, *s.display.StageText, "STAGE " + std::to_string(c.stageAfter)));
    EXPECT_TRUE(ShowsSmall(game, *s.display.ScoreText, "得点:" + FormatNumber6(c.scoreAfter)));
    EXPECT_TRUE(ShowsSmall(game, *s.display.CorrectText, "正解:0"));
    EXPECT_EQ(GaugeRedPixels(*s.display.GaugeTexture), 2 * c.healthAfter);
  }
}

// With ResumeState 1 the result screen is left without starting the music; with 2 it starts again.
TEST(ContinueAfterResult, RestartsTheMusicUnlessTheGameWasResumed) {
  for (int resumeState : {2, 1}) {
    SCOPED_TRACE(resumeState);
    StartedGame game;
    testing::StartPlayingWithMusic(game);
    auto& s = game.s();
    // Music has to be on beforehand, otherwise silence afterwards would say nothing about
    // ResumeState.
    ASSERT_TRUE(s.phase.MusicOn);
    s.phase.StageCleared = true;
    s.score.Stage = 1;
    s.phase.ResumeState = resumeState;
    game.hp().TakeMusicCalls();
    ContinueAfterResult(game.g());
    const auto calls = game.hp().TakeMusicCalls();
    // Either player counts, so the test does not depend on whether the music is an MP3 or a MIDI
    // file.
    const bool started = std::count(calls.begin(), calls.end(), "Mp3Play") +
                             std::count(calls.begin(), calls.end(), "MidiPlay") >
                         0;
    EXPECT_EQ(started, resumeState != 1);
  }
}

// ---------------------------------------------------- question and pools ----

TEST(DrawQuestion, DealsThePairsCharactersOncePerBall) {
  StartedGame game;
  StartPlaying(game);
  auto& s = game.s();
  const auto& round = s.question.RoundIdioms;
  EXPECT_NE(round[0].Index, round[1].Index);
  EXPECT_EQ(round[0].Text, s.catalogue.Jukugo(round[0].Index));
  const std::u16string pair = round[0].Text + round[1].Text;
  // Eight balls yield eight different positions only if none was dealt twice.
  std::set<std::int32_t> positions(s.field.BallCharPos.begin(), s.field.BallCharPos.end());
  EXPECT_EQ(positions, (std::set<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  for (int b = 0; b < 8; ++b) {
    // Taking one UTF-16 unit per position works here because the drawn idioms have no characters
    // outside the basic plane.
    EXPECT_EQ(s.field.BallChar[b], pair.substr(s.field.BallCharPos[b], 1));
    EXPECT_TRUE(ShowsLarge(game, *s.display.BallCharText[b], Utf8(s.field.BallChar[b])));
  }
}

TEST(DrawQuestion, AsksEveryIdiomOnceBeforeThePoolsStartOver) {
  for (bool withAdded : {false, true}) {
    SCOPED_TRACE(withAdded ? "170 built-in and one added" : "170 built-in");
    StartedGame game;
    auto& s = game.s();
    if (withAdded) {  // as the questions file leaves it: not yet asked
      s.catalogue.PushAdded(Idiom{u"あいうえ", u"あいうえ", u"ためしのいみ"});
      s.question.AddedUsed.push_back(0);
    }
    std::set<std::int32_t> asked;
    // 85 rounds of two idioms make 170 draws, so 170 different indices below mean that nothing was
    // repeated.
    for (int round = 0; round < 85; ++round) {
      DrawQuestion(game.g());
      for (const auto& e : s.question.RoundIdioms) asked.insert(e.Index);
    }
    EXPECT_EQ(asked.size(), 170u);
    EXPECT_EQ(s.question.BuiltinUsedCount + s.question.AddedUsedCount, 170);

    // With 170 idioms none is left, and with 171 only one, too few for a pair. Either way the
    // pools start over and only the two just drawn count as used.
    DrawQuestion(game.g());
    EXPECT_EQ(s.question.BuiltinUsedCount + s.question.AddedUsedCount, 2);
  }
}

struct MeaningCase {
  std::size_t length;
  // Characters expected on each line. The third line takes all that remains and may pass thirteen:
  // 45 = 13 + 13 + 19.
  std::array<std::size_t, 3> lines;
};

TEST(ShowMeanings, SplitsMeaningsIntoLinesOfThirteen) {
  const MeaningCase cases[] = {
      {13, {13, 0, 0}}, {14, {13, 1, 0}}, {26, {13, 13, 0}}, {27, {13, 13, 1}}, {45, {13, 13, 19}},
  };
  StartedGame game;
  auto& s = game.s();
  std::u16string alphabet;
  // Consecutive, all different characters, so a split in the wrong place cannot produce the
  // expected text by chance.
  for (char16_t c = u'ぁ'; alphabet.size() < 45; ++c) alphabet += c;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    const std::u16string imi = alphabet.substr(0, c.length);
    s.question.RoundIdioms[1] = {u"", AppendAddedIdiom(s, u"かきくけ", imi, u"かきくけ")};
    ShowMeanings(game.g());
    std::size_t from = 0;
    for (int j = 0; j < 3; ++j) {
      const std::u16string expected = imi.substr(from, c.lines[j]);
      from += c.lines[j];
      EXPECT_EQ(s.question.MeaningLine[3 + j], Utf8(expected)) << "line " << j;
      // An empty line leaves its texture as it was, so there is no picture to compare.
      if (!expected.empty()) {
        EXPECT_TRUE(ShowsSmall(game, *s.display.MeaningText[3 + j], Utf8(expected)));
      }
    }
  }
}

TEST(ShowMeanings, EmptyLineClearsItsStringAndLeavesItsTexture) {
  StartedGame game;
  auto& s = game.s();
  s.question.RoundIdioms[0] = {u"", 7};  // 38 characters: three lines
  ShowMeanings(game.g());
  const auto thirdLine = s.display.MeaningText[2]->Version();
  s.question.RoundIdioms[0] = {u"", 169};  // 7 characters: one line
  ShowMeanings(game.g());
  EXPECT_EQ(s.question.MeaningLine[0], Utf8(s.catalogue.Imi(169)));
  EXPECT_EQ(s.question.MeaningLine[2], "");
  // An unchanged version shows that the third line's texture was not redrawn when its string
  // became empty.
  EXPECT_EQ(s.display.MeaningText[2]->Version(), thirdLine);
}

TEST(StartRound, ResetsThePlayfieldAndTheCountdown) {
  StartedGame game;
  StartPlaying(game);
  auto& s = game.s();
  CapturePositions(game.g(), {0, 1});
  s.question.CountdownElapsed = 12345;
  s.question.CountdownTicks = 17;
  StartRound(game.g());
  EXPECT_EQ(s.field.AnswerCount, 0);
  EXPECT_EQ(s.question.CountdownElapsed, 0);
  EXPECT_EQ(s.question.CountdownTicks, 0);
  EXPECT_TRUE(ShowsSmall(game, *s.display.TimeText, "000000"));
  // Two idioms from the round drawn by StartPlaying and two from this one: StartRound draws a new
  // pair and keeps the count of those already asked.
  EXPECT_EQ(s.question.BuiltinUsedCount, 4);
}

}  // namespace
}  // namespace nurariko
