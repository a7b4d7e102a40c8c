// The player's additional idioms, data/追加問題.txt.
#pragma once

#include "game/core/game.h"
#include "idioms/questions_parser.h"

namespace nurariko {

// Fills the added idioms and AddedUsed; a missing or unreadable file adds none.
void ReadAdditionalQuestionsFile(Game& g);

}  // namespace nurariko
