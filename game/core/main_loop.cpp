/*
 * Paces the game and carries it from the title to shut-down. RunMainLoop repeats RunOneTick, which
 * makes idle passes until one of them runs a Tick: title sequencing, one frame, the fanfare cue,
 * then a sleep towards the next. The phase flags are the shared state: handlers set them,
 * CurrentPhase reduces them to one phase, and CloseRequested ends the loops. CloseForm stops the
 * music before setting that flag, and FormDestroy releases the display objects after the last
 * Tick.
 */
#include "game/core/main_loop.h"

#include <exception>

#include "common/file_error.h"
#include "game/music/music.h"
#include "game/playfield/draw_helpers.h"
#include "game/playfield/frame.h"
#include "game/rules/commands.h"
#include "game/rules/hud_texts.h"
#include "game/rules/practice.h"
#include "game/rules/saved_game.h"
#include "game/rules/study_record.h"

namespace nurariko {

namespace {

// Milliseconds left unslept before the next Tick is due; RunOneTick covers them with 1 ms sleeps.
constexpr std::int32_t kSleepMargin = 3;
// Both limits count title Ticks. At 25 ms each, the music is set up after about half a second and
// the prompt follows at about 2.5 seconds.
constexpr std::int32_t kMusicSetUpTick = 20;
constexpr std::int32_t kPromptTick = 100;

// Stage 1 is set only when there is no saved game; otherwise the stage is left alone while the
// player is asked whether to continue.
void ShowTitlePrompt(Game& g) {
  auto& s = g.s;
  if (SavedGameExists(s)) {
    ShowMessage(g, 1, "前回の続きからゲームを始めますか？");
    ShowMessage(g, 2, "はい・・・Yキー,いいえ・・・Nキー");
  } else {
    ShowMessage(g, 1, "準備ができたらShiftキーを押してください。");
    if (s.practice.active) ShowMessage(g, 2, PracticePromptNote(s.practice));
    s.score.Stage = 1;
    RedrawStageText(g);
  }
  s.phase.PromptShown = true;
  s.phase.LogoVisible = true;
}

// False when the music set-up was abandoned because the player quit.
bool TitleSequencing(Game& g) {
  auto& p = g.s.phase;
  if (!p.TitleActive || p.PromptShown) return true;
  ++p.TitleTicks;
  // The test is >= and the done flag is set last, so a set-up that throws is tried again on the
  // next Tick. The prompt waits until it has succeeded.
  if (p.TitleTicks >= kMusicSetUpTick && !p.MusicSetUpDone) {
    if (!MusicSetUp(g)) return false;
    p.MusicOn = true;
    p.MusicSetUpDone = true;
  }
  if (p.TitleTicks >= kPromptTick && p.MusicSetUpDone) ShowTitlePrompt(g);
  return true;
}

void FrameStep(Game& g) {
  Display& display = g.platform.display;
  if (display.IsDeviceLost()) {
    // The application terminates without the close handler.
    g.s.phase.CloseRequested = true;
    return;
  }
  display.BeginScene();
  ComposeFrame(g);
  display.RenderScene(g.s.display.scene);
  display.Present();
}

void SleepUntilNearTick(Game& g) {
  // The unsigned sum wraps with the timer, and the cast makes an overdue Tick negative. With 10 ms
  // used, 15 remain and 12 are slept; 5 ms late gives -5 and no sleep.
  const std::int32_t remaining = std::int32_t(g.s.phase.LastTickTime + kTickPeriod - g.Now());
  if (remaining > kSleepMargin) g.platform.clock.Sleep(std::uint32_t(remaining - kSleepMargin));
}

void Dispatch(Game& g, const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::KeyDown:
      FormKeyDown(g, e.key);
      break;
    case InputEvent::Kind::MouseMove:
      FormMouseMove(g, e.x, e.y);
      break;
    case InputEvent::Kind::MouseDown:
      FormMouseDown(g, e.button);
      break;
    case InputEvent::Kind::Close:
      CloseForm(g);
      break;
  }
}

}  // namespace

// Several flags can be set at once, so the order of the tests is the priority: a quit request
// hides everything, the title comes before the play phases, and a cleared stage that is also
// paused counts as StageClear. Playing is what remains when no flag matches.
GamePhase CurrentPhase(const GameState& s) {
  const auto& p = s.phase;
  if (p.QuitRequested) return GamePhase::QuitPrompt;
  if (p.TitleActive && !p.PromptShown) return GamePhase::Title;
  if (p.TitleActive && p.PromptShown && p.ResumeState == -1) return GamePhase::ResumePrompt;
  if (p.TitleActive && p.PromptShown) return GamePhase::Ready;
  if (p.SharkDestroyed) return GamePhase::Exploding;
  if (p.GameOverShown) return GamePhase::GameOver;
  if (p.GameClearShown) return GamePhase::GameClear;
  if (p.StageCleared) return GamePhase::StageClear;
  if (p.PauseActive) return GamePhase::Paused;
  return GamePhase::Playing;
}

const char* PhaseName(GamePhase phase) {
  switch (phase) {
    case GamePhase::QuitPrompt:
      return "QuitPrompt";
    case GamePhase::Title:
      return "Title";
    case GamePhase::ResumePrompt:
      return "ResumePrompt";
    case GamePhase::Ready:
      return "Ready";
    case GamePhase::Exploding:
      return "Exploding";
    case GamePhase::GameOver:
      return "GameOver";
    case GamePhase::GameClear:
      return "GameClear";
    case GamePhase::StageClear:
      return "StageClear";
    case GamePhase::Paused:
      return "Paused";
    case GamePhase::Playing:
      return "Playing";
  }
  return "?";
}

void ShowMessage(Game& g, int line, const std::string& text) {
  const int i = line == 2 ? 1 : 0;
  (i == 0 ? g.s.phase.MessageLine1 : g.s.phase.MessageLine2) = text;
  SetTextTexture(g, *g.s.display.MessageText[i], text, *g.s.display.LargeTextWriter);
}

// Only the string is emptied; the texture keeps its last rendering.
void ClearMessage(Game& g, int line) {
  (line == 2 ? g.s.phase.MessageLine2 : g.s.phase.MessageLine1).clear();
}

// Each event is handled on its own: an error in one handler is reported and
// the remaining events and the rest of the Tick still run.
void ProcessMessages(Game& g) {
  InputEvent e;
  // The close flag is tested before an event is fetched, so events queued behind the one that
  // closed the form are not taken.
  while (!g.s.phase.CloseRequested && g.platform.input.NextEvent(e)) {
    try {
      Dispatch(g, e);
    } catch (const std::exception& ex) {
      g.platform.errors.DefaultErrorReport(PlayerMessage(ex));
    }
  }
}

// The guard keeps a second close request from running FormClose again.
void CloseForm(Game& g) {
  if (g.s.phase.CloseRequested) return;
  FormClose(g);
  g.s.phase.CloseRequested = true;
}

bool ApplicationEvents1Idle(Game& g) {
  auto& p = g.s.phase;
  bool ticked = false;
  // The difference form keeps the pace across the timer's wrap-around.
  if (std::uint32_t(g.Now() - p.LastTickTime) >= kTickPeriod) {
    // The period restarts from the actual start, so lost time is not made up: a Tick due at 1000
    // that starts at 1010 puts the next at 1035. Setting it before the work also keeps a failing
    // Tick from being due again at once.
    p.LastTickTime = g.Now();
    ticked = true;
    ++g.ticksRun;
    // The player quit during the music set-up, so the pass ends without drawing a frame or
    // touching the music.
    if (!TitleSequencing(g)) return true;
    FrameStep(g);
    FanfareCue(g);
    SleepUntilNearTick(g);
  }
  // Runs on every pass, not only on Ticks.
  if (p.MusicOn && !p.StageCleared) MusicMonitor(g);
  // Between Ticks and out of play: the message box waits for the player.
  if (!p.PlayActive) ShowStudyRecordMessage(g);
  return ticked;
}

void RunOneTick(Game& g) {
  while (!g.s.phase.CloseRequested) {
    bool ticked = false;
    try {
      ticked = ApplicationEvents1Idle(g);
    } catch (const std::exception& ex) {
      g.platform.errors.DefaultErrorReport(PlayerMessage(ex));
      // A failed pass counts as a Tick, so control returns to the caller instead of retrying here.
      ticked = true;
    }
    if (ticked) return;
    g.platform.clock.Sleep(1);
  }
}

void RunMainLoop(Game& g) {
  while (!g.s.phase.CloseRequested) RunOneTick(g);
  FormDestroy(g);
}

// A MIDI track is stopped, if music is on and the stage is not cleared, before it is closed. The
// MP3 player is freed whatever the current track is.
void FormClose(Game& g) {
  const auto& p = g.s.phase;
  const bool midi = IsMidiTrack(g.s.music.CurrentTrack);
  if (p.MusicOn && !p.StageCleared && midi) g.platform.midi.MidiStop();
  if (midi) g.platform.midi.MidiClose();
  g.platform.mp3.Mp3Free();
}

// The scene is emptied before the textures are released. Afterwards the pointers are null, so
// ShowMessage, which dereferences them, must not be called.
void FormDestroy(Game& g) {
  CloseStudyRecord(g);
  auto& d = g.s.display;
  d.scene.Empty();
  d.LargeTextWriter.reset();
  d.SmallTextWriter.reset();
  for (auto& t : d.BallCharText) t.reset();
  for (int i = 0; i < 6; ++i) {
    d.MeaningText[i].reset();
    d.MeaningPlate[i].reset();
  }
  for (int r = 0; r < 2; ++r) {
    d.ReadingText[r].reset();
    d.ReadingPlate[r].reset();
    d.AnswerText[r].reset();
    d.AnswerPlate[r].reset();
    d.MessageText[r].reset();
    d.MessagePlate[r].reset();
  }
  for (auto* t : {&d.ScoreText,
                  &d.HighScoreText,
                  &d.TimeText,
                  &d.CorrectText,
                  &d.StreakText,
                  &d.StageText,
                  &d.PracticeText,
                  &d.BackgroundTexture,
                  &d.SharkTexture,
                  &d.BulletTexture,
                  &d.TargetTexture,
                  &d.MaruTexture,
                  &d.BatuTexture,
                  &d.VerdictBanner,
                  &d.GaugeTexture,
                  &d.ExplosionTexture,
                  &d.SharkBlastTexture,
                  &d.ResultBanner,
                  &d.InstructionsTexture,
                  &d.PadInstructionsTexture,
                  &d.TitleTexture,
                  &d.LogoTexture})
    t->reset();
  for (auto& t : d.BallTextures) t.reset();
  g.platform.display.ShowCursor(true);
}

}  // namespace nurariko
