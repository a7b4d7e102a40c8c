/*
 * Renders each heads-up value from the game state into its own texture with the small text writer,
 * so callers change the value first and then call its redraw.
 */
#include "game/rules/hud_texts.h"

#include <algorithm>
#include <string>

#include "game/playfield/draw_helpers.h"

namespace nurariko {
namespace {

void SetSmallText(Game& g, Texture& texture, const std::string& text) {
  SetTextTexture(g, texture, text, *g.s.display.SmallTextWriter);
}

}  // namespace

void RedrawScoreText(Game& g) {
  SetSmallText(g, *g.s.display.ScoreText, "得点:" + FormatNumber6(g.s.score.Score));
}

void RedrawHighScoreText(Game& g) {
  SetSmallText(g, *g.s.display.HighScoreText, "最高得点:" + FormatNumber6(g.s.score.HighScore));
}

void RedrawCorrectText(Game& g) {
  SetSmallText(g, *g.s.display.CorrectText, "正解:" + std::to_string(g.s.score.CorrectCount));
}

void RedrawStreakText(Game& g) {
  SetSmallText(g, *g.s.display.StreakText, "連続正解:" + std::to_string(g.s.score.Streak));
}

void RedrawStageText(Game& g) {
  SetSmallText(g, *g.s.display.StageText, "STAGE " + std::to_string(g.s.score.Stage));
}

void RedrawPracticeText(Game& g) { SetSmallText(g, *g.s.display.PracticeText, "練習"); }

void RedrawTimeLeft(Game& g) {
  // 64-bit so that a resumed record's odd elapsed value cannot overflow.
  const std::int64_t left = std::max<std::int64_t>(0, 60000 - std::int64_t(g.s.question.CountdownElapsed));
  // Rounded down to whole seconds: 12345 ms elapsed leaves 47655, shown as 47. Dividing before the
  // cast keeps even the most negative elapsed value within 32 bits.
  SetSmallText(g, *g.s.display.TimeText, FormatNumber6(std::int32_t(left / 1000)));
}

// Leaves CountdownElapsed alone; StartCountdown zeroes it just before calling this.
void ResetTimeText(Game& g) { SetSmallText(g, *g.s.display.TimeText, FormatNumber6(0)); }

}  // namespace nurariko
