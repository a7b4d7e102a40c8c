#pragma once
#include "game/core/game.h"
namespace nurariko {
// The body of every Tick: clear, input, playfield steps, and every sprite in order.
void ComposeFrame(Game& g);
}  // namespace nurariko
