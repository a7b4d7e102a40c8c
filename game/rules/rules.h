// The quiz: question pools, judging, scoring, countdown and stages.
#pragma once

#include "game/core/game.h"

namespace nurariko {

void DrawQuestion(Game& g);
void ShowMeanings(Game& g);
void StartRound(Game& g);
void JudgeAnswerRow(Game& g);
void StageEnd(Game& g);
void StartCountdown(Game& g);
void BankCountdown(Game& g);
void CountdownStep(Game& g);
// A round is being played and not yet complete: Shift now skips it.
bool RoundInPlay(const GameState& s);
// True when the penalty destroyed the shark.
bool SkipPenalty(Game& g);
void ContinueAfterResult(Game& g);
// Puts a question's characters on the balls (deal or resume).
void SetBallChar(Game& g, int ball, std::u16string ch);
// Each ball's character is the one at its BallCharPos in the pair string (the
// two idioms joined); empty past the end of the string.
void PutPairOnBalls(Game& g, const std::u16string& pair);

}  // namespace nurariko
