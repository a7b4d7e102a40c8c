// How often a practice game asks each weak idiom: a small rule in the spirit
// of Leitner's boxes, on what nigate.tsv keeps (times missed, times right,
// the time of the last miss).
//
// Box: every miss moves an idiom one box down, every right answer one box up.
//   box = 3 - (times missed - times right), kept within 1..5:
//   missed 2 or more times more often than right: box 1; once more: box 2;
//   as often: box 3; right once more: box 4; right twice more or better: box 5.
// Box weight: 81, 27, 9, 3, 1 for boxes 1..5 (each box a third of the one below).
// Recency: a miss less than a day old triples the weight, less than a week
//   old doubles it; older, or no readable time, leaves it as it is.
// Weight = box weight x recency; an idiom never missed weighs 0 (not weak).
// A round draws its two idioms one after the other, each with a chance
// proportional to its weight, the second among the rest.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace nurariko {

inline constexpr int kPracticeBoxes = 5;

int PracticeBox(std::uint32_t timesMissed, std::uint32_t timesRight);

// Whole days from the ISO 8601 UTC time "YYYY-MM-DDTHH:MM:SSZ" to `nowUnix`
// (seconds since 1970); a time in the future is 0 days old. Nothing when the
// text is empty or not such a time.
std::optional<std::int64_t> DaysSince(std::string_view isoUtc, std::int64_t nowUnix);

std::uint32_t PracticeWeight(std::uint32_t timesMissed, std::uint32_t timesRight,
                             std::optional<std::int64_t> daysSinceMiss);

}  // namespace nurariko
