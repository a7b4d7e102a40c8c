// The seven keys and the mouse: which command runs in which phase.
#include "game/rules/commands.h"

#include "game/core/main_loop.h"
#include "game/music/music.h"
#include "game/playfield/playfield.h"
#include "game/rules/hud_texts.h"
#include "game/rules/missed_list.h"
#include "game/rules/rules.h"
#include "game/rules/saved_game.h"
#include "game/rules/study_record.h"

namespace nurariko {
namespace {

const char* const kReadyPrompt = "準備ができたらShiftキーを押してください。";

void OnEscape(Game& g) {
  auto& phase = g.s.phase;
  phase.QuitRequested = true;
  // Nothing worth saving on the title, after a destroyed shark or a cleared
  // game; a practice game is never saved.
  if (phase.GameClearShown || phase.GameOverShown || phase.SharkDestroyed || phase.TitleActive ||
      g.s.practice.active) {
    CloseForm(g);
    return;
  }
  if (phase.CountdownRunning) BankCountdown(g);
  phase.PauseActive = true;
  phase.PlayActive = false;
  phase.CountdownRunning = false;
  ShowMessage(g, 1, "ゲームを保存しますか？以前のデータは破棄されます。");
  ShowMessage(g, 2, "はい・・・Yキー, いいえ・・・Nキー");
}

void OnShift(Game& g) {
  auto& s = g.s;
  if (s.phase.SharkDestroyed || s.phase.PauseActive || s.phase.ResumeState == -1) return;
  if (RoundInPlay(s)) RecordRoundEnd(g, AnswerResult::Skipped);
  if (SkipPenalty(g)) return;
  if (s.phase.GameOverShown || s.phase.StageCleared) ContinueAfterResult(g);
  // A resumed round goes on where it was saved, unless it was finished.
  const bool newRound = s.phase.ResumeState == 0 || s.phase.ResumeState == 2 ||
                        (s.phase.ResumeState == 1 && s.field.AnswerCount == 8);
  if (newRound) StartRound(g);

  s.phase.PlayActive = true;
  s.phase.CountdownRunning = true;
  s.phase.TitleActive = false;
  s.phase.MusicSetUpDone = false;
  s.phase.PromptShown = false;
  s.phase.LogoVisible = false;
  s.phase.ResumeState = 2;
  s.question.CountdownStart = g.Now();
}

void OnCtrl(Game& g) {
  auto& s = g.s;
  if (s.phase.CountdownRunning) {
    s.phase.PlayActive = false;
    s.phase.CountdownRunning = false;
    s.phase.PauseActive = true;
    BankCountdown(g);
    ShowMessage(g, 1, "一時停止中・・・。");
    ShowMessage(g, 2, "用事が済んだらCtrlキーを押してください。");
  } else if (s.phase.PauseActive && !s.phase.QuitRequested && !s.phase.TitleActive) {
    s.phase.PauseActive = false;
    s.phase.PlayActive = true;
    // A round finished during the pause keeps its clock stopped, as after any
    // eighth capture; otherwise it would time out while the player reads the answers.
    s.phase.CountdownRunning = s.field.AnswerCount < 8;
    s.question.CountdownStart = g.Now();
    ClearMessage(g, 1);
    ClearMessage(g, 2);
  }
}

void OnZ(Game& g) {
  const auto& phase = g.s.phase;
  if (phase.StageCleared || (phase.TitleActive && !phase.MusicSetUpDone)) return;
  ToggleMusic(g);
}

void LeaveResumeQuestion(Game& g) {
  ShowMessage(g, 1, kReadyPrompt);
  ClearMessage(g, 2);
  g.s.phase.LogoVisible = false;
}

void OnYes(Game& g) {
  if (g.s.phase.QuitRequested) {
    // A failed save throws past CloseForm: the save question stays up.
    SaveGame(g);
    CloseForm(g);
    return;
  }
  if (g.s.phase.PromptShown && SavedGameExists(g.s)) {
    ResumeGame(g);
    g.s.phase.ResumeState = 1;
    LeaveResumeQuestion(g);
  }
}

void OnNo(Game& g) {
  if (g.s.phase.QuitRequested) {
    CloseForm(g);
    return;
  }
  if (g.s.phase.PromptShown && SavedGameExists(g.s)) {
    g.s.score.Stage = 1;
    RedrawStageText(g);
    g.s.phase.ResumeState = 2;
    LeaveResumeQuestion(g);
  }
}

void OnSpace(Game& g) {
  if (g.s.phase.PlayActive && g.s.field.Target.Active) FireBullet(g);
}

}  // namespace

void FormKeyDown(Game& g, int key) {
  if (MissedListKey(g, key)) return;
  // Auto-repeat arrives as further key-downs: each one is a command of its own.
  switch (key) {
    case VK_ESCAPE_KEY:
      OnEscape(g);
      break;
    case VK_SHIFT_KEY:
      OnShift(g);
      break;
    case VK_CONTROL_KEY:
      OnCtrl(g);
      break;
    case VK_Z_KEY:
      OnZ(g);
      break;
    case VK_Y_KEY:
      OnYes(g);
      break;
    case VK_N_KEY:
      OnNo(g);
      break;
    case VK_SPACE_KEY:
      OnSpace(g);
      break;
    default:
      break;
  }
}

void FormMouseMove(Game& g, int x, int y) { PlaceTarget(g, x, y); }

void FormMouseDown(Game& g, MouseButton button) {
  // Left and right steer the shark through the polled buttons, never fire.
  if (button == MouseButton::Middle && g.s.phase.PlayActive && g.s.field.Target.Active) FireBullet(g);
}

}  // namespace nurariko
