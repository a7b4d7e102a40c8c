// The practice schedule: boxes from misses and right answers, weights from
// the box and the age of the last miss.
#include "game/rules/practice_schedule.h"

#include <gtest/gtest.h>

#include <optional>

namespace nurariko {
namespace {

TEST(PracticeSchedule, BoxAndWeightFollowMissesRightAnswersAndAge) {
  struct Case {
    std::uint32_t missed, right;
    std::optional<std::int64_t> days;
    int box;
    std::uint32_t weight;
  } cases[] = {
      {0, 0, std::nullopt, 3, 0},  // never missed: not weak
      {0, 9, 0, 5, 0},
      {1, 0, 0, 2, 81},  // missed once today
      {1, 0, 3, 2, 54},  // ... three days ago
      {1, 0, 7, 2, 27},  // ... a week ago: no longer recent
      {1, 0, std::nullopt, 2, 27},
      {2, 0, 0, 1, 243},  // missed more often: lower box, heavier
      {9, 0, 400, 1, 81},
      {4000000000u, 0, 0, 1, 243},  // counts far apart do not overflow
      {2, 2, 0, 3, 27},             // answered right as often as missed
      {2, 3, 6, 4, 6},
      {1, 3, 0, 5, 3},  // answered right since: drifts toward the last box
      {1, 9, 100, 5, 1},
      {0, 4000000000u, 0, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.missed << " missed, " << c.right << " right, "
                                    << (c.days ? std::to_string(*c.days) : "no") << " days");
    EXPECT_EQ(PracticeBox(c.missed, c.right), c.box);
    EXPECT_EQ(PracticeWeight(c.missed, c.right, c.days), c.weight);
  }
}

TEST(PracticeSchedule, DaysSinceReadsTheRecordsTimesAndRefusesOthers) {
  // 2026-12-16T00:00:00Z
  constexpr std::int64_t kNow = 1797379200;
  struct Case {
    const char* iso;
    std::optional<std::int64_t> days;
  } cases[] = {
      {"2026-12-16T00:00:00Z", 0},
      {"2026-12-15T00:00:01Z", 0},  // not yet a whole day
      {"2026-12-15T00:00:00Z", 1},
      {"2026-12-09T12:00:00Z", 6},
      {"2024-02-29T00:00:00Z", 1021},  // a leap day
      {"2027-01-01T00:00:00Z", 0},     // a clock ahead of ours: as new as can be
      {"", std::nullopt},
      {"2026-12-16", std::nullopt},
      {"2026-12-16 00:00:00Z", std::nullopt},
      {"2026-13-01T00:00:00Z", std::nullopt},
      {"2026-02-30T00:00:00Z", std::nullopt},
      {"2026-12-16T24:00:00Z", std::nullopt},
      {"2026-12-1xT00:00:00Z", std::nullopt},
      {"+026-12-16T00:00:00Z", std::nullopt},
      {"2026-12-16T-1:00:00Z", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.iso);
    EXPECT_EQ(DaysSince(c.iso, kNow), c.days);
  }
}

}  // namespace
}  // namespace nurariko
