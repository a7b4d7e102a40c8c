// The idioms missed in this game, listed on the game-over and game-clear
// screens: Tab opens the list and closes it, Esc closes it, the page keys
// and the arrows turn its pages. Every other key does what it always does.
#pragma once

#include <cstdint>

#include "game/core/game.h"

namespace nurariko {

// An idiom of the catalogue was missed (each idiom is listed once).
void NoteMissedIdiom(GameState& s, std::int32_t index);
// A new game begins: the list starts empty and closed.
void StartGameMisses(GameState& s);
// The screens that offer the list: game over and game clear.
bool MissedListOffered(const GameState& s);
// True when the list took the key; false leaves it to the game's commands.
bool MissedListKey(Game& g, int key);
// Pages of the list: one at least, an empty list shows its empty page.
std::size_t MissedListPages(const MissedListState& list);

}  // namespace nurariko
