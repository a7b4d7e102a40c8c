// What a practice game keeps in the game's state: the weak idioms it drills,
// each with what the schedule weighs it by.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace nurariko {

// A weak idiom of the catalogue with what the schedule weighs it by.
struct PracticeCard {
  std::int32_t index = 0;  // IdiomIndex
  std::uint32_t timesMissed = 0, timesRight = 0;
  std::optional<std::int64_t> daysSinceMiss;
  std::uint32_t weight = 0;
};

struct PracticeState {
  bool active = false;  // this run is a practice game
  std::vector<PracticeCard> cards;
};

}  // namespace nurariko
