// The player's additional idioms, data/追加問題.txt.
#pragma once

#include <string_view>
#include <vector>

#include "game/core/catalogue.h"
#include "game/core/game.h"

namespace nurariko {

// The accepted groups of a file's bytes, in file order.
std::vector<Idiom> ParseAdditionalQuestions(std::string_view bytes);
// Fills the added idioms and AddedUsed; a missing or unreadable file adds none.
void ReadAdditionalQuestionsFile(Game& g);

}  // namespace nurariko
