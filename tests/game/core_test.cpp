// Start-up, the title sequence, the loop's pacing and shut-down.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/encoding.h"
#include "game/core/main_loop.h"
#include "game/rules/save_record.h"
#include "tests/game/game_fixture.h"

namespace nurariko::testing {
namespace {

std::string Record(std::int32_t highScore, std::int32_t correctCount) {
  SaveRecord r;
  r.HighScore = highScore;
  r.CorrectCount = correctCount;
  r.Stage = 1;
  r.Health = 20;
  r.RoundIdiomIndex = {3, 4};
  r.BallCharPos = {0, 1, 2, 3, 4, 5, 6, 7};
  r.SlotBall.fill(-1);
  const auto bytes = PackSaveRecord(r);
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

TEST(StartUp, TitleScreenWithoutSavedGame) {
  StartedGame game;
  auto& s = game.s();
  EXPECT_EQ(CurrentPhase(s), GamePhase::Title);
  EXPECT_EQ(s.score.HighScore, 20000);
  EXPECT_EQ(s.score.Health, 20);
  EXPECT_EQ(s.phase.MessageLine1, "ＢＧＭ設定中．．．");
  const char16_t* word = u"ぬらりこぬらりこ";
  for (int b = 0; b < 8; ++b) EXPECT_EQ(s.field.BallChar[b], std::u16string(1, word[b])) << b;
  EXPECT_EQ(s.field.Shark.Angle, 0);
  EXPECT_EQ(s.field.Shark.X, 240 - s.display.SharkTexture->Width() / 2);
  EXPECT_EQ(s.field.Shark.Y, 240 - 180 - s.display.SharkTexture->Height() / 2);
  EXPECT_EQ(s.field.AnswerSlot[1][3].X, 585);
  EXPECT_EQ(s.field.AnswerSlot[1][3].Y, 183);

  game.Ticks(99);
  EXPECT_EQ(s.score.Stage, 0) << "stage 0 until the prompt";
  EXPECT_FALSE(s.phase.PromptShown);
  EXPECT_TRUE(s.phase.MusicSetUpDone) << "music set up at title Tick 20";
  game.Ticks(1);
  EXPECT_EQ(CurrentPhase(s), GamePhase::Ready);
  EXPECT_EQ(s.phase.MessageLine1, "準備ができたらShiftキーを押してください。");
  EXPECT_EQ(s.score.Stage, 1);
  EXPECT_TRUE(s.phase.LogoVisible);
}

TEST(StartUp, RecordFileDecidesHighScoreAndResumeQuestion) {
  struct Case {
    const char* name;
    std::string bytes;
    std::int32_t highScore;
    GamePhase atPrompt;
  } cases[] = {
      {"saved game", Record(31000, 4), 31000, GamePhase::ResumePrompt},
      {"cleared game", Record(45000, -1), 45000, GamePhase::Ready},
      {"empty file counts as a saved game of zeros", "", 0, GamePhase::ResumePrompt},
  };
  for (const auto& c : cases) {
    StartedGame game([&](const auto& dir) { WriteFile(dir / "record1.dat", c.bytes); });
    EXPECT_EQ(game.s().score.HighScore, c.highScore) << c.name;
    game.ToReadyPrompt();
    EXPECT_EQ(CurrentPhase(game.s()), c.atPrompt) << c.name;
  }
}

TEST(StartUp, ShiftBeforeTick20MeansNoMusicForTheRun) {
  StartedGame game;
  game.Ticks(5);
  game.KeyNow(VK_SHIFT_KEY);
  EXPECT_EQ(CurrentPhase(game.s()), GamePhase::Playing);
  EXPECT_EQ(game.s().score.Stage, 0) << "play starts with stage 0 before the prompt";
  game.Ticks(200);
  EXPECT_FALSE(game.s().phase.MusicSetUpDone);
  EXPECT_FALSE(game.s().phase.MusicOn);
}

TEST(StartUp, TypefaceSettingNeedsTheExactInstalledName) {
  StartedGame exact([](const auto& dir) { WriteFile(dir / "settei.ini", "[Font]\r\nName=IPAPGothic\r\n"); });
  EXPECT_EQ(exact.s().display.LargeTextWriter->WriterFont().face, "IPAPGothic");
  EXPECT_EQ(exact.s().display.SmallTextWriter->WriterFont().face, "IPAPGothic");
  EXPECT_EQ(exact.s().display.SmallTextWriter->WriterFont().pixelHeight, 13);

  StartedGame wrongCase([](const auto& dir) { WriteFile(dir / "settei.ini", "[Font]\r\nName=ipapgothic\r\n"); });
  EXPECT_EQ(wrongCase.s().display.LargeTextWriter->WriterFont().face, "ＭＳ Ｐゴシック");
}

TEST(MainLoop, TicksAre25MillisecondsApartAndTheLoopSleeps) {
  StartedGame game;
  const std::uint32_t t0 = game.s().phase.LastTickTime;
  game.Ticks(10);
  EXPECT_EQ(game.s().phase.LastTickTime - t0, 250u);
  EXPECT_EQ(game.g().ticksRun, 10);
}

TEST(MainLoop, EscOnTheTitleClosesWithoutAsking) {
  StartedGame game;
  game.Ticks(3);
  game.KeyNow(VK_ESCAPE_KEY);
  EXPECT_TRUE(game.s().phase.CloseRequested);
  EXPECT_TRUE(game.s().phase.QuitRequested);
}

TEST(MainLoop, EscDuringMusicSetUpAbandonsIt) {
  StartedGame game;
  game.Ticks(19);
  game.Key(VK_ESCAPE_KEY);
  game.Ticks(1);
  EXPECT_TRUE(game.s().phase.CloseRequested);
  EXPECT_FALSE(game.s().phase.MusicOn);
  EXPECT_FALSE(game.s().phase.MusicSetUpDone);
}

TEST(MainLoop, PhaseFollowsTheFlagsInTableOrder) {
  GameState s;
  EXPECT_EQ(CurrentPhase(s), GamePhase::Playing);
  s.phase.PauseActive = true;
  EXPECT_EQ(CurrentPhase(s), GamePhase::Paused);
  s.phase.StageCleared = true;
  EXPECT_EQ(CurrentPhase(s), GamePhase::StageClear);
  s.phase.GameClearShown = true;
  EXPECT_EQ(CurrentPhase(s), GamePhase::GameClear);
  s.phase.GameOverShown = true;
  EXPECT_EQ(CurrentPhase(s), GamePhase::GameOver);
  s.phase.SharkDestroyed = true;
  EXPECT_EQ(CurrentPhase(s), GamePhase::Exploding);
  s.phase.TitleActive = true;
  EXPECT_EQ(CurrentPhase(s), GamePhase::Title);
  s.phase.PromptShown = true;
  s.phase.ResumeState = -1;
  EXPECT_EQ(CurrentPhase(s), GamePhase::ResumePrompt);
  s.phase.ResumeState = 0;
  EXPECT_EQ(CurrentPhase(s), GamePhase::Ready);
  s.phase.QuitRequested = true;
  EXPECT_EQ(CurrentPhase(s), GamePhase::QuitPrompt);
}

TEST(MainLoop, ShutDownReleasesThePlayers) {
  StartedGame game;
  game.Ticks(25);
  game.hp().TakeMusicCalls();
  FormClose(game.g());
  const auto calls = game.hp().TakeMusicCalls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), "Mp3Free");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "MidiClose"), 0) << "the default piece is MP3";
}

}  // namespace
}  // namespace nurariko::testing
