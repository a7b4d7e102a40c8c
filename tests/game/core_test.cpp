// Start-up, the title sequence, the loop's pacing and shut-down.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "common/encoding.h"
#include "game/core/main_loop.h"
#include "game/core/save_record.h"
#include "tests/common/midi_fixture.h"
#include "tests/game/game_fixture.h"
#include "tests/game/round_helpers.h"

namespace nurariko::testing {
namespace {

// Builds a record whose indexes are all in range, so that only the two arguments decide how
// start-up treats it. A correct count of -1 marks a cleared game, which keeps its high score but
// offers nothing to resume.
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
  // One character for each of the eight balls: the title spells the word twice around the ring.
  const char16_t* word = u"ぬらりこぬらりこ";
  for (int b = 0; b < 8; ++b) EXPECT_EQ(s.field.BallChar[b], std::u16string(1, word[b])) << b;
  EXPECT_EQ(s.field.Shark.Angle, 0);
  // Positions are top-left corners, so half the texture is taken off to centre the shark. At angle
  // 0 its centre is (240, 240 - 180) = (240, 60), straight above the middle of the arena.
  EXPECT_EQ(s.field.Shark.X, 240 - s.display.SharkTexture->Width() / 2);
  EXPECT_EQ(s.field.Shark.Y, 240 - 180 - s.display.SharkTexture->Height() / 2);
  EXPECT_EQ(s.field.AnswerSlot[1][3].X, 585);
  EXPECT_EQ(s.field.AnswerSlot[1][3].Y, 183);

  // Stops one Tick short on purpose: the prompt must be absent after Tick 99 and present after
  // Tick 100.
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
  const std::string resume1 = "前回の続きからゲームを始めますか？",
                    resume2 = "はい・・・Yキー,いいえ・・・Nキー";
  const std::string ready1 = "準備ができたらShiftキーを押してください。";
  struct Case {
    const char* name;
    std::string bytes;
    std::int32_t highScore;
    GamePhase atPrompt;
    std::string line1, line2;
  } cases[] = {
      {"saved game", Record(31000, 4), 31000, GamePhase::ResumePrompt, resume1, resume2},
      {"cleared game", Record(45000, -1), 45000, GamePhase::Ready, ready1, ""},
      {"empty file counts as a saved game of zeros", "", 0, GamePhase::ResumePrompt, resume1, resume2},
  };
  // The record is written before start-up, since the high score is checked before any Tick has
  // run. The zero-byte file shows that a record which exists replaces the default 20000 even when
  // it gives 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartedGame game([&](const auto& dir) { WriteFile(dir / "record1.dat", c.bytes); });
    const auto& s = game.s();
    EXPECT_EQ(s.score.HighScore, c.highScore);
    game.ToReadyPrompt();
    EXPECT_EQ(CurrentPhase(s), c.atPrompt);
    EXPECT_EQ(s.phase.MessageLine1, c.line1);
    EXPECT_EQ(s.phase.MessageLine2, c.line2);
    // The lines as drawn, not only as kept.
    EXPECT_TRUE(ShowsLarge(game, *s.display.MessageText[0], c.line1));
    // An empty second line has no drawn text to look for.
    if (!c.line2.empty()) {
      EXPECT_TRUE(ShowsLarge(game, *s.display.MessageText[1], c.line2));
    }
  }
}

// The music is set up by the title's twentieth Tick. Leaving the title after five means that Tick
// never comes, and 200 further Ticks of play don't make up for it.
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

// Names are compared with letter case, so ipapgothic doesn't match the installed IPAPGothic and
// the default typeface is used instead.
TEST(StartUp, TypefaceSettingNeedsTheExactInstalledName) {
  StartedGame exact([](const auto& dir) { WriteFile(dir / "settei.ini", "[Font]\r\nName=IPAPGothic\r\n"); });
  EXPECT_EQ(exact.s().display.LargeTextWriter->WriterFont().face, "IPAPGothic");
  EXPECT_EQ(exact.s().display.SmallTextWriter->WriterFont().face, "IPAPGothic");
  EXPECT_EQ(exact.s().display.SmallTextWriter->WriterFont().pixelHeight, 13);

  StartedGame wrongCase(
      [](const auto& dir) { WriteFile(dir / "settei.ini", "[Font]\r\nName=ipapgothic\r\n"); });
  EXPECT_EQ(wrongCase.s().display.LargeTextWriter->WriterFont().face, "ＭＳ Ｐゴシック");
}

struct PacingCase {
  const char* name;
  std::uint32_t clockAt;                     // when start-up ends
  // Added to the clock between the first Tick and the second, as though the first had taken that
  // long.
  std::uint32_t overrun;                     // ms the first Tick runs past its end
  // Three entries for Ticks 2 to 4. A gap is the change in LastTickTime, and slept is the total
  // sleep before that Tick.
  std::array<std::uint32_t, 3> gaps, slept;  // from each Tick to the next
};

// A normal gap of 25 ms is one sleep of 22 and shorter ones for the other 3. After the 100 ms
// overrun the single 22 ms sleep already passes the due time, so the gap is 100 + 22 = 122, and
// the next Tick comes 25 ms after that one. In the wrap case Tick 1 is at 0xFFFFFFE8, the long
// sleep ends at 0xFFFFFFFE and Tick 2 is at 1.
TEST(MainLoop, TicksAre25MillisecondsApartAndTheLoopSleepsBetween) {
  const PacingCase cases[] = {
      {"steady", 1000, 0, {25, 25, 25}, {25, 25, 25}},
      // The late Tick runs at once; the ones after keep their pace, no catch-up burst.
      {"after a Tick that overran", 1000, 100, {122, 25, 25}, {22, 25, 25}},
      // The second Tick is due after the wrap while its sleep ends just before it.
      {"across the timer wrap", 0xFFFFFFCFu, 0, {25, 25, 25}, {25, 25, 25}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartedGame game;
    auto& p = game.s().phase;
    game.hp().SetNow(c.clockAt);
    // Set together with the clock, so the first Tick is due exactly 25 ms later whatever start-up
    // left in the field.
    p.LastTickTime = c.clockAt;
    game.Ticks(1);
    EXPECT_EQ(p.LastTickTime, c.clockAt + 25);
    game.hp().Advance(c.overrun);
    // Drops the sleeps of the first Tick, so that each count below belongs to one Tick.
    game.hp().TakeSleeps();
    for (int k = 0; k < 3; ++k) {
      const std::uint32_t before = p.LastTickTime;
      game.Ticks(1);
      const SleepRecord sleeps = game.hp().TakeSleeps();
      // Unsigned subtraction stays right across the wrap: 1 - 0xFFFFFFE8 is 25.
      EXPECT_EQ(p.LastTickTime - before, c.gaps[k]) << "Tick " << k + 2;
      EXPECT_EQ(sleeps.totalMs, c.slept[k]) << "Tick " << k + 2;
      // Most of each Tick is one sleep, not a poll every millisecond.
      EXPECT_EQ(sleeps.longestMs, 22u) << "Tick " << k + 2;
    }
    // One Tick before the loop and three in it; a fifth would mean that the late one had set off a
    // burst.
    EXPECT_EQ(game.g().ticksRun, 4);
  }
}

TEST(MainLoop, EscOnTheTitleClosesWithoutAsking) {
  StartedGame game;
  game.Ticks(3);
  game.KeyNow(VK_ESCAPE_KEY);
  EXPECT_TRUE(game.s().phase.CloseRequested);
  EXPECT_TRUE(game.s().phase.QuitRequested);
}

// The frame step draws nothing more and the game ends, without the close
// handler's music calls.
TEST(MainLoop, ALostDisplayDeviceEndsTheGame) {
  StartedGame game;
  // Far enough for the music to be set up, so that a stop on closing would show in the recorded
  // calls.
  game.Ticks(30);
  const int frames = game.hp().FramesRendered();
  game.hp().LoseDisplayDevice();
  game.hp().TakeMusicCalls();
  game.Ticks(1);
  EXPECT_TRUE(game.s().phase.CloseRequested);
  // Sets this ending apart from Esc on the title, where QuitRequested is set as well.
  EXPECT_FALSE(game.s().phase.QuitRequested);
  EXPECT_EQ(game.hp().FramesRendered(), frames);
  EXPECT_TRUE(game.hp().TakeMusicCalls().empty());
}

TEST(MainLoop, EscDuringMusicSetUpAbandonsIt) {
  StartedGame game;
  // Tick 20 is the one that sets up the music, so an Esc given after Tick 19 is met during that
  // work.
  game.Ticks(19);
  game.Key(VK_ESCAPE_KEY);
  game.Ticks(1);
  EXPECT_TRUE(game.s().phase.CloseRequested);
  EXPECT_FALSE(game.s().phase.MusicOn);
  EXPECT_FALSE(game.s().phase.MusicSetUpDone);
}

// Flags are added from the weakest to the strongest and none is cleared, so each line proves that
// the new flag wins over those already set. An order of tests in CurrentPhase that differs from
// this one fails at the first flag out of place.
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
  // With the prompt shown, -1 means that the resume question is still open and gives ResumePrompt;
  // 0 gives Ready.
  s.phase.ResumeState = -1;
  EXPECT_EQ(CurrentPhase(s), GamePhase::ResumePrompt);
  s.phase.ResumeState = 0;
  EXPECT_EQ(CurrentPhase(s), GamePhase::Ready);
  s.phase.QuitRequested = true;
  EXPECT_EQ(CurrentPhase(s), GamePhase::QuitPrompt);
}

// Puts a short MIDI file and a settings file naming it by full path into the folder, so that
// start-up picks this piece over the default MP3.
void ChooseMidiPiece(const std::filesystem::path& dir) {
  WriteFile(dir / "piece.mid", testing::OneNoteMidi(1000));
  WriteFile(dir / "settei.ini", "[BGM]\r\nSettei=1\r\nMusicName=" + (dir / "piece.mid").string() + "\r\n");
}

TEST(MainLoop, ShutDownReleasesThePlayers) {
  using Calls = std::vector<std::string>;
  const struct {
    const char* name;
    void (*prepare)(const std::filesystem::path&);
    // Compared in order: the MIDI piece is stopped before it is closed, and the MP3 player is
    // freed last, even when it was not the one playing.
    Calls calls;
  } cases[] = {
      {"the default MP3 piece", nullptr, {"Mp3Free"}},
      {"a MIDI piece playing", ChooseMidiPiece, {"MidiStop", "MidiClose", "Mp3Free"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartedGame game(c.prepare ? std::function<void(const std::filesystem::path&)>(c.prepare) : nullptr);
    // Five Ticks past the music set-up, so a piece is already playing when the game is closed.
    game.Ticks(25);
    ASSERT_TRUE(game.s().phase.MusicOn);
    // Both calls give a piece's name or an empty string, so the joined text is empty only when
    // neither player is running.
    ASSERT_NE(game.hp().Mp3Playing() + game.hp().MidiPlaying(), "") << "a piece plays until shut-down";
    game.hp().TakeMusicCalls();
    FormClose(game.g());
    EXPECT_EQ(game.hp().TakeMusicCalls(), c.calls);
    EXPECT_EQ(game.hp().MidiPlaying(), "");
    EXPECT_EQ(game.hp().Mp3Playing(), "");
  }
}

}  // namespace
}  // namespace nurariko::testing
