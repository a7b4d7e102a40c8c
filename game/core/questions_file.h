// The idioms that join the built-in ones: the packs chosen in settei.ini,
// then the player's own from data/追加問題.txt.
#pragma once

#include "game/core/game.h"
#include "idioms/questions_parser.h"

namespace nurariko {

// Fills the added idioms and AddedUsed: the chosen packs' idioms first, then
// the questions file's. A missing or unreadable file adds none.
void ReadAdditionalQuestionsFile(Game& g);

}  // namespace nurariko
