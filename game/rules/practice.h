// Practice games: the rounds drill the idioms the player missed, as the study
// record (nigate.tsv) lists them, by the schedule of practice_schedule.h. A
// practice game keeps no record of its own: no high score, no saved game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/nigate_list.h"
#include "game/core/practice_state.h"

namespace nurariko {

struct Game;
struct GameState;
class IdiomCatalogue;

// The idioms of `entries` that the catalogue holds and that were missed at
// least once, in the list's order, weighed at `nowUnix`.
std::vector<PracticeCard> WeakCards(const std::vector<NigateEntry>& entries, const IdiomCatalogue& catalogue,
                                    std::int64_t nowUnix);

// Start-up of a practice game: the weak idioms from the player's nigate.tsv.
void OpenPracticeDeck(Game& g);
// Draws the round's two idioms from the weak ones with the game's generator;
// false (nothing drawn) outside practice or with fewer than two.
bool DrawPracticePair(GameState& s);
// A result of this game moves the idiom between boxes at once, so a weak
// idiom answered right comes up less often for the rest of the game.
void NotePracticeResult(PracticeState& p, std::int32_t index, bool right);
// The second line of the ready prompt of a practice game.
std::string PracticePromptNote(const PracticeState& p);

}  // namespace nurariko
