// What Shift costs and does between rounds and on the result screens.
#include <algorithm>
#include <cstdint>

#include "game/music/music.h"
#include "game/playfield/draw_helpers.h"
#include "game/playfield/playfield.h"
#include "game/rules/hud_texts.h"
#include "game/rules/missed_list.h"
#include "game/rules/rules.h"
#include "game/rules/study_record.h"

namespace nurariko {
namespace {

constexpr std::int32_t kSkipPenaltyFrom = 10;  // correct answers in the stage
constexpr std::int32_t kNewGameHealth = 20;

}  // namespace

bool RoundInPlay(const GameState& s) {
  return s.phase.ResumeState == 2 && s.phase.PlayActive && s.field.AnswerCount < 8;
}

bool SkipPenalty(Game& g) {
  auto& s = g.s;
  if (!RoundInPlay(s) || s.score.CorrectCount < kSkipPenaltyFrom) return false;
  s.score.Health = std::max(0, s.score.Health - 1);
  RedrawHealthGauge(g);
  if (s.score.Health > 0) return false;
  DestroyShark(g);
  return true;
}

void ContinueAfterResult(Game& g) {
  auto& s = g.s;
  s.missedList.open = false;
  if (s.phase.GameClearShown) {
    // The fanfare is an MP3 whatever the music type.
    s.phase.ParadeStarted = false;
    g.platform.mp3.Mp3Stop();
  }
  if (s.phase.StageCleared) {
    // A resumed game kept its music playing since the title screen.
    if (s.phase.ResumeState != 1 && s.phase.MusicOn) StartCurrentTrack(g);
    if (s.score.Stage == 1) {
      s.score.Stage = 2;
    } else {  // the game was cleared: a new game (a retried stage stays in its game)
      StartNewStudyGame(g);
      StartGameMisses(s);
      s.score.Stage = 1;
      s.score.Score = 0;
      s.score.Health = kNewGameHealth;
    }
    s.phase.StageStartScore = s.score.Score;
    s.phase.StageStartHealth = s.score.Health;
  }
  if (s.phase.GameOverShown) {  // the stage is retried from its start
    s.score.Score = s.phase.StageStartScore;
    s.score.Health = s.phase.StageStartHealth;
  }
  s.phase.GameOverShown = false;
  s.phase.GameClearShown = false;
  s.phase.StageCleared = false;
  s.score.CorrectCount = 0;
  s.score.Streak = 0;

  RedrawScoreText(g);
  RedrawHighScoreText(g);
  RedrawCorrectText(g);
  RedrawStreakText(g);
  RedrawStageText(g);
  RedrawHealthGauge(g);
}

}  // namespace nurariko
