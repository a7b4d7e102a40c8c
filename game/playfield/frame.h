#pragma once
#include "game/core/game.h"
namespace nurariko {
// The body of every Tick: clear, input, playfield steps, and every sprite in order.
void ComposeFrame(Game& g);
// Whether the two message lines are drawn now, and in which ink: after a game
// clear they wait for the fanfare and are green, otherwise red whenever no
// question is in play.
bool MessagesShown(const PhaseFlags& p);
Colour MessageInk(const PhaseFlags& p);
}  // namespace nurariko
