#pragma once

#include <cstdint>
#include <string>

#include "game/core/game.h"

namespace nurariko::replay {

class Session;

// What is wrong with the state after a Tick, or empty when every invariant holds.
std::string CheckInvariants(const Game& g, std::size_t spritesQueued);

// Random keys, pointer moves and button presses for `ticks` Ticks, checking
// the invariants after every Tick; a closed game starts again.
void RunSoak(Session& session, int ticks, std::uint32_t seed);

}  // namespace nurariko::replay
