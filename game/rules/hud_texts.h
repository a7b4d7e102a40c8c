// The heads-up texts that judging, the result screens and the loader redraw.
#pragma once

#include <cstdint>

#include "game/core/game.h"

namespace nurariko {

void RedrawScoreText(Game& g);
void RedrawHighScoreText(Game& g);
void RedrawCorrectText(Game& g);
void RedrawStreakText(Game& g);
void RedrawStageText(Game& g);
// The label that tells a practice game from a normal one.
void RedrawPracticeText(Game& g);
// Whole seconds left of the idiom's 60 seconds, from CountdownElapsed.
void RedrawTimeLeft(Game& g);
// "000000": a fresh countdown before its first once-a-second refresh.
void ResetTimeText(Game& g);

}  // namespace nurariko
