/*
 * Puts the playfield back to its starting state for a new question: eight balls on a grid, no
 * bullets, empty answer slots and cleared result flags.
 */
#include <algorithm>

#include "game/playfield/draw_helpers.h"
#include "game/playfield/playfield.h"

namespace nurariko {

namespace {

void DealBallStart(Game& g, int i) {
  FieldObject& ball = g.s.field.Ball[i];
  // Three balls to a row, 60 pixels apart: ball 5 is in column 2, row 1, so it starts at 270, 210.
  ball.X = (i % 3) * 60 + 150;
  ball.Y = (i / 3) * 60 + 150;
  ball.VX = g.s.Random(5) - 2;
  ball.VY = g.s.Random(5) - 2;
  // One zero speed is kept; only a ball at rest on both axes draws again.
  if (ball.VX == 0 && ball.VY == 0) {
    ball.VX = g.s.Random(2) + 1;
    ball.VY = g.s.Random(2) + 1;
  }
  ball.Active = true;
}

}  // namespace

void ResetPlayfield(Game& g) {
  Playfield& f = g.s.field;
  f.Shark.Active = true;
  for (int i = 0; i < 8; ++i) {
    DealBallStart(g, i);
    f.Bullet[i].VX = 0;
    f.Bullet[i].VY = 0;
    f.Bullet[i].Active = false;
  }
  // A question left before its last capture breaks the streak.
  if (f.AnswerCount < 8) {
    g.s.score.Streak = 0;
    SetTextTexture(g, *g.s.display.StreakText, "連続正解:0", *g.s.display.SmallTextWriter);
  }
  // Cleared only after the streak test above, which needs the old count.
  f.AnswerCount = 0;
  f.RowResult = {0, 0};
  // -1 means no match, since 0 and 1 are real RoundIdioms entries.
  f.RowMatch = {-1, -1};
  for (auto& row : f.SlotBall) row.fill(-1);
  f.Target.Active = true;
  f.Target.X = 240;
  f.Target.Y = 240;
  for (FieldObject& e : f.Explosion) e.Active = false;

  g.s.question.VerdictBannerVisible = false;
  g.s.phase.GameClearShown = false;
  g.s.phase.StageCleared = false;
  g.s.phase.GameOverShown = false;
  g.s.question.NewRecordBlink = false;
  g.s.phase.SharkDestroyed = false;
}

}  // namespace nurariko
