/*
 * Turns an idiom's answer counts into a box and multiplies that box's weight by a recency factor,
 * using the age in days that DaysSince yields.
 */
#include "game/rules/practice_schedule.h"

#include <algorithm>
#include <array>

#include "common/iso_time.h"

namespace nurariko {
namespace {

constexpr std::array<std::uint32_t, kPracticeBoxes> kBoxWeight = {81, 27, 9, 3, 1};
constexpr std::int64_t kSecondsPerDay = 86400;

}  // namespace

int PracticeBox(std::uint32_t timesMissed, std::uint32_t timesRight) {
  // Widened to signed first, as an unsigned difference would wrap: 1 missed, 3 right gives -2, so
  // box 5.
  const std::int64_t lead = std::int64_t(timesMissed) - std::int64_t(timesRight);
  return int(std::clamp<std::int64_t>(3 - lead, 1, kPracticeBoxes));
}

std::optional<std::int64_t> DaysSince(std::string_view iso, std::int64_t nowUnix) {
  const auto then = ParseUtcIso8601(iso);
  if (!then) return std::nullopt;
  return std::max<std::int64_t>(0, nowUnix - *then) / kSecondsPerDay;
}

std::uint32_t PracticeWeight(std::uint32_t timesMissed, std::uint32_t timesRight,
                             std::optional<std::int64_t> daysSinceMiss) {
  if (timesMissed == 0) return 0;
  const std::uint32_t box = kBoxWeight[std::size_t(PracticeBox(timesMissed, timesRight) - 1)];
  std::uint32_t recency = 1;
  // Missed 3 times, right once, 2 days ago: box 1, so 81 x 2 = 162.
  if (daysSinceMiss && *daysSinceMiss < 1)
    recency = 3;
  else if (daysSinceMiss && *daysSinceMiss < 7)
    recency = 2;
  return box * recency;
}

}  // namespace nurariko
