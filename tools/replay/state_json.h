#pragma once

#include <iosfwd>
#include <nlohmann/json.hpp>

#include "game/core/game.h"
#include "platform/headless/headless_platform.h"

namespace nurariko::replay {

// The game's state under its own names, as one JSON object. Takes the sounds
// played since the last call.
nlohmann::json StateJson(Game& g, HeadlessPlatform& hp);
// index<TAB>jukugo<TAB>yomi<TAB>imi, one idiom a line.
void WriteCatalogue(const Game& g, std::ostream& out);

}  // namespace nurariko::replay
