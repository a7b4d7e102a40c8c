// What a practice game keeps in the game's state: the idioms it asks, in
// the order it asks them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace nurariko {

struct PracticeCard {
  std::int32_t index = 0;  // IdiomIndex
  bool isNew = false;      // not in the learning record yet
};

struct PracticeState {
  bool active = false;  // this run is a practice game
  // Due idioms (as PlanReviews orders them), then new ones; each asked
  // once, from `next` on. Afterwards rounds are drawn as in a normal game.
  std::vector<PracticeCard> cards;
  std::size_t next = 0;
  std::size_t dueCount = 0, newCount = 0;
  // Idioms due now; the day's review limit asks only `dueCount` of them.
  std::size_t dueTotal = 0;
  // Idioms of the record that no switched-on pack holds, added to the
  // catalogue for this game so that their texts can be shown.
  std::size_t fromRecordOnly = 0;
};

}  // namespace nurariko
