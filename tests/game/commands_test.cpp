/*
 * Drives the key and mouse handlers in each game phase and checks what they change. A setup
 * function brings a fresh game into a phase, a scoreboard of unusual values is put in, and the
 * state, record file and idioms are noted just before the key. The key's effect is then judged
 * against those notes by a short outcome word from the command table. The tests after the table
 * look closer at single effects such as the banked clock, skip penalties, reloading and the
 * target.
 */
#include "game/rules/commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "common/files.h"
#include "game/core/main_loop.h"
#include "game/core/save_record.h"
#include "game/playfield/playfield.h"
#include "game/rules/rules.h"
#include "tests/game/round_helpers.h"

namespace nurariko {
namespace {

using testing::CaptureIdiom;
using testing::StartedGame;
using testing::StartPlaying;
using testing::WriteFile;

// A saved game in the middle of stage 1, for the resume question.
SaveRecord MidRoundRecord() {
  // Score, high score and health are values a new game doesn't start with, so a test can tell a
  // loaded game from a fresh one. The -1 entries in SlotBall mean that no ball is parked, and
  // BallCharPos gives each ball its own character of the eight.
  SaveRecord r;
  r.RoundIdiomIndex = {3, 40};
  r.BallCharPos = {0, 1, 2, 3, 4, 5, 6, 7};
  r.SlotBall = {-1, -1, -1, -1, -1, -1, -1, -1};
  for (auto& ball : r.Ball) ball = SavedObject{200, 200, 1, 1, 0, 1, 0};
  r.Shark = SavedObject{220, 30, 0, 0, 0, 1, 0};
  r.RowMatch = {-1, -1};
  r.Score = 4321;
  r.HighScore = 25000;
  r.CorrectCount = 5;
  r.Health = 33;
  r.Stage = 1;
  return r;
}

// The size is passed along with the pointer because the packed record holds zero bytes, at which a
// plain C string would end.
void PutRecord(const std::filesystem::path& dir, const SaveRecord& r) {
  const auto image = PackSaveRecord(r);
  WriteFile(dir / "record1.dat", std::string(reinterpret_cast<const char*>(image.data()), image.size()));
}

// Has the shape StartedGame takes for preparing its folder, so the record is there when the game
// starts up.
void WithSavedGame(const std::filesystem::path& dir) { PutRecord(dir, MidRoundRecord()); }

// Everything a command may change, in one comparable text.
std::string Snapshot(const GameState& s) {
  // This text is all that a "-" outcome compares, so a field that a key may newly change has to be
  // added here before those rows can watch it. Bullets go in as a count of active ones, and the
  // clock as the time already banked.
  const auto& p = s.phase;
  std::ostringstream o;
  o << p.TitleActive << p.PromptShown << p.LogoVisible << p.MusicSetUpDone << ' ' << p.ResumeState << ' '
    << p.PlayActive << p.CountdownRunning << p.PauseActive << p.QuitRequested << p.SharkDestroyed
    << p.GameOverShown << p.StageCleared << p.GameClearShown << p.ParadeStarted << p.MusicOn
    << p.CloseRequested << " score " << s.score.Score << " high " << s.score.HighScore << " health "
    << s.score.Health << " stage " << s.score.Stage << " correct " << s.score.CorrectCount << " streak "
    << s.score.Streak << " stage start " << p.StageStartScore << ',' << p.StageStartHealth << " captured "
    << s.field.AnswerCount << " idioms " << s.question.RoundIdioms[0].Index << ','
    << s.question.RoundIdioms[1].Index << " elapsed " << s.question.CountdownElapsed << " bullets "
    << std::count_if(s.field.Bullet.begin(), s.field.Bullet.end(),
                     [](const FieldObject& b) { return b.Active; })
    << " target " << s.field.Target.X << ',' << s.field.Target.Y << ',' << s.field.Target.Active << " pools "
    << s.question.BuiltinUsedCount << ',' << s.question.AddedUsedCount << ' ';
  // A uint8_t would be printed as a raw character, so the flags are turned into int to give
  // readable digits.
  for (std::uint8_t used : s.question.BuiltinUsed) o << int(used);
  for (std::uint8_t used : s.question.AddedUsed) o << int(used);
  o << " messages [" << p.MessageLine1 << "][" << p.MessageLine2 << "]";
  return o.str();
}

// A scoreboard no setup makes, so that a key which wrongly resets any of it shows.
void GiveAScoreboard(GameState& s) {
  // Called after the setup, because reaching a phase may set these fields itself, and before the
  // snapshot, so that the values belong to the state compared.
  s.score.Score = 1234;
  s.score.Streak = 3;
  s.phase.StageStartScore = 500;
  s.phase.StageStartHealth = 18;
}

// ------------------------------------------------------ phase setups ----

void Title(StartedGame&) {}
// Thirty Ticks lie past title Tick 20, where the music is set up, and well before Tick 100, where
// the prompt appears. That keeps the phase at Title while Z already has music to switch.
void TitleAfterMusicSetUp(StartedGame& game) { game.Ticks(30); }
// One setup serves two rows: the phase is ResumePrompt with a saved game and Ready without one.
void Prompt(StartedGame& game) { game.ToReadyPrompt(); }
void Playing(StartedGame& game) { StartPlaying(game); }
// Both rows are filled but play goes on, a state in which Ctrl no longer pauses.
void PlayingRoundDone(StartedGame& game) {
  StartPlaying(game);
  CaptureIdiom(game.g(), 0);
  CaptureIdiom(game.g(), 1);
}
void Paused(StartedGame& game) {
  StartPlaying(game);
  FormKeyDown(game.g(), VK_CONTROL_KEY);
}
void QuitPrompt(StartedGame& game) {
  StartPlaying(game);
  FormKeyDown(game.g(), VK_ESCAPE_KEY);
}
void Exploding(StartedGame& game) {
  StartPlaying(game);
  DestroyShark(game.g());
}
// Game over comes only after the explosion is finished, so the setup pushes the Mode 1 pieces far
// off the screen and runs one Tick rather than waiting for them to fly out.
void GameOver(StartedGame& game) {
  Exploding(game);
  for (auto& blast : game.s().field.Explosion)
    if (blast.Active && blast.Mode == 1) blast.X = 10000;  // off the screen at the next Tick
  game.Ticks(1);
}
void StageClear(StartedGame& game) {
  StartPlaying(game);
  // One short of the goal: the single idiom captured next is enough to end the stage.
  game.s().score.CorrectCount = 29;
  CaptureIdiom(game.g(), 0);
}
void GameClear(StartedGame& game) {
  StartPlaying(game);
  // At stage 2 the same capture ends the whole game, giving GameClear where stage 1 gives
  // StageClear.
  game.s().score.Stage = 2;
  game.s().score.CorrectCount = 29;
  CaptureIdiom(game.g(), 0);
}

// Outcomes: "-" nothing changes at all; "close" the window closes without a
// save; "save" it closes after writing the record; "music" the music is
// switched; "fire" a bullet leaves; "next round" a new pair of idioms is
// dealt with nothing captured; otherwise the phase the key leads to.
struct PhaseRow {
  const char* name;
  void (*setup)(StartedGame&);
  // Whether the folder holds the mid-round record at start-up, which decides if the resume
  // question is asked.
  bool savedGame;
  // The phase the setup must reach, checked before the key is sent.
  GamePhase phase;
  // One entry for each key, in the order of kKeys and kKeyNames; the three arrays must change
  // together.
  std::array<const char*, 7> outcome;  // Esc, Shift, Ctrl, Z, Y, N, Space
};

const int kKeys[7] = {VK_ESCAPE_KEY, VK_SHIFT_KEY, VK_CONTROL_KEY, VK_Z_KEY,
                      VK_Y_KEY,      VK_N_KEY,     VK_SPACE_KEY};
const char* const kKeyNames[7] = {"Esc", "Shift", "Ctrl", "Z", "Y", "N", "Space"};

// Some cells depend on more than the phase. With a saved game Shift does nothing until Y or N has
// answered the resume question, and both answers lead to Ready. Z does nothing on the title before
// the music is set up, nor on the two clear screens. Esc asks about saving during play, pause and
// StageClear, and elsewhere closes at once, except in QuitPrompt, which waits for Y or N.
const PhaseRow kCommandTable[] = {
    {"Title", Title, false, GamePhase::Title, {"close", "Playing", "-", "-", "-", "-", "-"}},
    {"Title, music set up",
     TitleAfterMusicSetUp,
     false,
     GamePhase::Title,
     {"close", "Playing", "-", "music", "-", "-", "-"}},
    {"Title, saved game", Title, true, GamePhase::Title, {"close", "-", "-", "-", "-", "-", "-"}},
    {"ResumePrompt",
     Prompt,
     true,
     GamePhase::ResumePrompt,
     {"close", "-", "-", "music", "Ready", "Ready", "-"}},
    {"Ready", Prompt, false, GamePhase::Ready, {"close", "Playing", "-", "music", "-", "-", "-"}},
    {"Playing",
     Playing,
     false,
     GamePhase::Playing,
     {"QuitPrompt", "next round", "Paused", "music", "-", "-", "fire"}},
    {"Playing, eight captured",
     PlayingRoundDone,
     false,
     GamePhase::Playing,
     {"QuitPrompt", "next round", "-", "music", "-", "-", "fire"}},
    {"Paused", Paused, false, GamePhase::Paused, {"QuitPrompt", "-", "Playing", "music", "-", "-", "-"}},
    {"QuitPrompt", QuitPrompt, false, GamePhase::QuitPrompt, {"-", "-", "-", "music", "save", "close", "-"}},
    {"Exploding", Exploding, false, GamePhase::Exploding, {"close", "-", "-", "music", "-", "-", "-"}},
    {"GameOver", GameOver, false, GamePhase::GameOver, {"close", "Playing", "-", "music", "-", "-", "-"}},
    {"StageClear",
     StageClear,
     false,
     GamePhase::StageClear,
     {"QuitPrompt", "Playing", "-", "-", "-", "-", "-"}},
    {"GameClear", GameClear, false, GamePhase::GameClear, {"close", "Playing", "-", "-", "-", "-", "-"}},
};

std::optional<std::string> RecordOnDisk(const StartedGame& game) {
  return ReadWholeFile((game.userDir() / "record1.dat").string());
}

// What the outcome is judged against, taken just before the key.
struct Before {
  std::string snapshot;
  bool musicOn;
  std::optional<std::string> record;
  std::array<std::int32_t, 2> idioms;

  // Copies everything out of the live game, since the key is about to change the state these
  // values come from.
  explicit Before(StartedGame& game)
      : snapshot(Snapshot(game.s())),
        musicOn(game.s().phase.MusicOn),
        record(RecordOnDisk(game)),
        idioms{game.s().question.RoundIdioms[0].Index, game.s().question.RoundIdioms[1].Index} {}
};

void CheckOutcome(StartedGame& game, const Before& before, const std::string& outcome) {
  const auto& s = game.s();
  const auto recordAfter = RecordOnDisk(game);
  // Written means that the file can be read now and differs from before. A file that has only just
  // appeared counts too, because a string never equals an empty optional.
  const bool recordWritten = recordAfter && recordAfter != before.record;
  if (outcome == "-") {
    EXPECT_EQ(Snapshot(s), before.snapshot);
    // The sound list was emptied just before the key, so anything in it now was caused by the key.
    EXPECT_TRUE(game.hp().TakeSoundPlays().empty());
  } else if (outcome == "close" || outcome == "save") {
    EXPECT_TRUE(s.phase.CloseRequested);
    // Works both ways: "save" must change the record and "close" must leave it alone, so a close
    // that saves without asking fails as well.
    EXPECT_EQ(recordWritten, outcome == "save");
  } else if (outcome == "music") {
    EXPECT_EQ(s.phase.MusicOn, !before.musicOn);
    EXPECT_FALSE(s.phase.CloseRequested);
  } else if (outcome == "fire") {
    EXPECT_TRUE(std::any_of(s.field.Bullet.begin(), s.field.Bullet.end(), [](auto& b) { return b.Active; }));
    // Exactly one sound, number 0, so a key press that fires twice fails too.
    EXPECT_EQ(game.hp().TakeSoundPlays(), std::vector<int>{0});
  } else if (outcome == "next round") {
    EXPECT_FALSE(s.phase.CloseRequested);
    EXPECT_EQ(CurrentPhase(s), GamePhase::Playing);
    EXPECT_EQ(s.field.AnswerCount, 0);
    // Each new idiom is compared with both old ones, since an idiom coming back in the other row
    // would also be a repeat.
    for (const auto& idiom : s.question.RoundIdioms) {
      EXPECT_NE(idiom.Index, before.idioms[0]) << "asked again";
      EXPECT_NE(idiom.Index, before.idioms[1]) << "asked again";
    }
  } else {
    EXPECT_FALSE(s.phase.CloseRequested);
    // Here the outcome word is itself a phase name, so the table must spell it as PhaseName does.
    EXPECT_STREQ(PhaseName(CurrentPhase(s)), outcome.c_str());
  }
}

// Thirteen rows and seven keys make 91 games, each started afresh so that no key sees what an
// earlier one left behind.
TEST(FormKeyDown, EveryPhaseAnswersEveryKeyAsTheCommandTableSays) {
  for (const auto& row : kCommandTable) {
    for (int k = 0; k < 7; ++k) {
      SCOPED_TRACE(std::string(row.name) + " / " + kKeyNames[k]);
      StartedGame game(row.savedGame ? std::function<void(const std::filesystem::path&)>(WithSavedGame)
                                     : nullptr);
      row.setup(game);
      // A setup that misses its phase would make the outcome meaningless, so the assertion ends
      // the test there.
      ASSERT_EQ(CurrentPhase(game.s()), row.phase);
      GiveAScoreboard(game.s());
      const Before before(game);
      // Throws away the sounds of the setup, such as those of a capture or an explosion, which
      // would otherwise be put down to the key.
      game.hp().TakeSoundPlays();
      FormKeyDown(game.g(), kKeys[k]);
      CheckOutcome(game, before, row.outcome[k]);
    }
  }
}

TEST(FormKeyDown, OtherKeysDoNothing) {
  StartedGame game;
  StartPlaying(game);
  const std::string before = Snapshot(game.s());
  for (int key : {0, 13, 37, 65, 91, 0xFFFF}) FormKeyDown(game.g(), key);
  EXPECT_EQ(Snapshot(game.s()), before);
}

TEST(FormKeyDown, ShiftStartsPlayFromTheTitleWithoutSavedGame) {
  StartedGame game;
  FormKeyDown(game.g(), VK_SHIFT_KEY);
  const auto& p = game.s().phase;
  EXPECT_TRUE(p.PlayActive && p.CountdownRunning);
  EXPECT_FALSE(p.TitleActive || p.PromptShown || p.LogoVisible || p.MusicSetUpDone);
  // State 2 is a normal start with a new round; loading a saved game sets 1 instead.
  EXPECT_EQ(p.ResumeState, 2);
  EXPECT_EQ(game.s().question.CountdownStart, game.hp().Now());
  EXPECT_EQ(game.s().field.AnswerCount, 0);
}

// Every skip costs one health here: 3 goes to 2 and then 1 with play going on, and the third press
// brings it to 0 and blows up the shark. Skipping can thus lose the game like any other damage.
TEST(FormKeyDown, HeldShiftSkipsRoundAfterRoundEachWithItsPenalty) {
  StartedGame game;
  StartPlaying(game);
  auto& s = game.s();
  s.score.CorrectCount = 10;
  s.score.Health = 3;
  FormKeyDown(game.g(), VK_SHIFT_KEY);
  FormKeyDown(game.g(), VK_SHIFT_KEY);
  EXPECT_EQ(s.score.Health, 1);
  EXPECT_EQ(CurrentPhase(s), GamePhase::Playing);
  FormKeyDown(game.g(), VK_SHIFT_KEY);
  EXPECT_EQ(s.score.Health, 0);
  EXPECT_EQ(CurrentPhase(s), GamePhase::Exploding);
}

// Time used is kept in two parts, the banked CountdownElapsed and the running part since
// CountdownStart. Pausing banks 7000 ms; resuming 60000 ms later moves only the start to the
// present, so the minute spent paused is not counted.
TEST(FormKeyDown, PauseBanksTheClockAndResumeRestartsIt) {
  StartedGame game;
  StartPlaying(game);
  auto& s = game.s();
  testing::SetCountdownUsed(game, 7000);
  FormKeyDown(game.g(), VK_CONTROL_KEY);
  EXPECT_EQ(s.question.CountdownElapsed, 7000);
  EXPECT_EQ(s.phase.MessageLine1, "一時停止中・・・。");
  EXPECT_EQ(s.phase.MessageLine2, "用事が済んだらCtrlキーを押してください。");
  game.hp().Advance(60000);
  FormKeyDown(game.g(), VK_CONTROL_KEY);
  EXPECT_EQ(s.question.CountdownStart, game.hp().Now());
  EXPECT_EQ(s.question.CountdownElapsed, 7000);
  EXPECT_EQ(s.phase.MessageLine1, "");
  EXPECT_EQ(s.phase.MessageLine2, "");
}

TEST(FormKeyDown, EscapeBanksTheRunningClockBeforeTheSaveQuestion) {
  StartedGame game;
  StartPlaying(game);
  testing::SetCountdownUsed(game, 9000);
  FormKeyDown(game.g(), VK_ESCAPE_KEY);
  EXPECT_EQ(game.s().question.CountdownElapsed, 9000);
  EXPECT_EQ(game.s().phase.MessageLine2, "はい・・・Yキー, いいえ・・・Nキー");
}

// Follows ResumeState through the answers: Y loads the record and sets 1, and a second Y loads it
// again over the changed score. N then sets 2 and stage 1 but doesn't undo the load, so the score
// stays 4321.
TEST(FormKeyDown, YesAgainReloadsAndNoKeepsTheLoadedGameAtStageOne) {
  StartedGame game(WithSavedGame);
  game.ToReadyPrompt();
  auto& s = game.s();
  FormKeyDown(game.g(), VK_Y_KEY);
  EXPECT_EQ(s.score.Score, 4321);
  EXPECT_EQ(s.phase.ResumeState, 1);
  EXPECT_FALSE(s.phase.LogoVisible);
  EXPECT_EQ(s.phase.MessageLine1, "準備ができたらShiftキーを押してください。");
  EXPECT_EQ(s.phase.MessageLine2, "");

  s.score.Score = 1;
  FormKeyDown(game.g(), VK_Y_KEY);
  EXPECT_EQ(s.score.Score, 4321);

  // The record is at stage 1 itself, so the stage is moved to 2 first; otherwise the reset made by
  // N wouldn't show.
  s.score.Stage = 2;
  FormKeyDown(game.g(), VK_N_KEY);
  EXPECT_EQ(s.score.Stage, 1);
  EXPECT_EQ(s.score.Score, 4321);
  EXPECT_EQ(s.phase.ResumeState, 2);

  // N set a normal start: Shift draws a new round at stage 1.
  FormKeyDown(game.g(), VK_SHIFT_KEY);
  EXPECT_EQ(CurrentPhase(s), GamePhase::Playing);
  EXPECT_EQ(s.field.AnswerCount, 0);
}

TEST(FormKeyDown, YesAndNoAtTheTitlePromptWithoutSavedGameDoNothing) {
  StartedGame game;
  game.ToReadyPrompt();
  const std::string before = Snapshot(game.s());
  FormKeyDown(game.g(), VK_Y_KEY);
  FormKeyDown(game.g(), VK_N_KEY);
  EXPECT_EQ(Snapshot(game.s()), before);
}

// ---------------------------------------------------------------- mouse ----

TEST(FormMouseMove, TargetFollowsTheMouseOnlyInsideTheArena) {
  StartedGame game;
  auto& target = game.s().field.Target;
  FormMouseMove(game.g(), 100, 300);
  EXPECT_TRUE(target.Active);
  EXPECT_EQ(target.X, 100);
  EXPECT_EQ(target.Y, 300);
  // A point outside the arena hides the target but leaves its last position as it was.
  FormMouseMove(game.g(), 600, 20);
  EXPECT_FALSE(target.Active);
  EXPECT_EQ(target.X, 100);
  EXPECT_EQ(target.Y, 300);
}

struct ButtonCase {
  MouseButton button;
  bool targetVisible;
  bool fires;
};

// Sound 0 stands for the shot. Visibility is set by hand, since no mouse move comes before the
// click in these games.
TEST(FormMouseDown, OnlyTheMiddleButtonFiresAndOnlyAtAVisibleTarget) {
  const ButtonCase cases[] = {
      {MouseButton::Middle, true, true},
      {MouseButton::Middle, false, false},
      {MouseButton::Left, true, false},
      {MouseButton::Right, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.button));
    StartedGame game;
    StartPlaying(game);
    game.s().field.Target.Active = c.targetVisible;
    game.hp().TakeSoundPlays();
    FormMouseDown(game.g(), c.button);
    EXPECT_EQ(game.hp().TakeSoundPlays() == std::vector<int>{0}, c.fires);
  }
}

TEST(FormMouseDown, MiddleButtonDoesNotFireWhilePlayIsStopped) {
  StartedGame game;
  game.ToReadyPrompt();
  game.hp().TakeSoundPlays();
  FormMouseDown(game.g(), MouseButton::Middle);
  EXPECT_TRUE(game.hp().TakeSoundPlays().empty());
}

}  // namespace
}  // namespace nurariko
