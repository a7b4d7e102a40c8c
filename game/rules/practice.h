// Practice games: the rounds ask the idioms the learning record says are
// due (predicted recall below the target retention), up to the day's review
// limit and in the order PlanReviews gives, then new idioms of the catalogue
// up to the day's limit (TodaysNewLimit), each once, and then go on as a normal game. A practice game sets no
// high score and keeps no saved game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/learning_record.h"
#include "common/learning_schedule.h"
#include "game/core/practice_state.h"

namespace nurariko {

struct Game;
struct GameState;

// The practice order from the record at `now`: the due idioms the day's
// review limit asks (texts from the record when the catalogue lacks them:
// they are added to it), then up
// to the day's allowance (TodaysNewLimit) of idioms the record does not hold, in catalogue order.
void PlanPractice(GameState& s, const std::vector<IdiomRecord>& record, UnixTime now,
                  const LearningSettings& settings);

// Start-up of a practice game: the plan from the player's learning record and settings.
void OpenPracticeDeck(Game& g);
// Puts the plan's next idioms into the round's entries 0 and (when two are
// left) 1; how many (0 outside practice or once the plan is used up).
int DrawPracticePair(GameState& s);
// The second line of the ready prompt of a practice game.
std::string PracticePromptNote(const PracticeState& p);

}  // namespace nurariko
