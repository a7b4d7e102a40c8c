// The memory model behind practice and the study book's schedule: each
// idiom's stability (days until its predicted recall falls to 0.9) and
// difficulty move with every answer, by the FSRS-6 formulas with their
// published default parameters, on pass/fail answers (a right answer is a
// pass, every other result a fail). Predicted recall decays with the time
// since the last answer along the model's power curve.
#pragma once

#include <array>
#include <optional>

#include "common/learning_record.h"

namespace nurariko {

// The defaults are the schedule that, on the learning bench's four simulated
// learners, lets a learner who only practises recall more idioms than one who
// only plays normal games, at day 31 and two weeks on (docs/performance.md):
// 30 reviews a day at a target of 0.75 leave room in each evening for new
// idioms and the normal draw, where every due idiom at 0.9 fills it; a
// learner who recalls most of the week's reviews takes on up to 45 new
// idioms a day, one who misses many of them 20.
inline constexpr double kDefaultTargetRetention = 0.75;
inline constexpr int kDefaultDailyNewLimit = 20;
inline constexpr int kDefaultDailyNewLimitMax = 45;
inline constexpr int kDefaultDailyReviewLimit = 30;

// FSRS-6 defaults, w0 .. w20.
inline constexpr std::array<double, 21> kMemoryModelWeights = {
    0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
    1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};

// The state after one more answer at `when` (answers out of order count as
// given at the last review's time).
MemoryState NextMemoryState(const MemoryState& before, bool recalled, UnixTime when);

// Predicted probability of recall at `now`; nothing for an idiom never reviewed.
std::optional<double> PredictedRecall(const MemoryState& state, UnixTime now);

// When predicted recall falls to `targetRetention`; nothing when never reviewed.
std::optional<UnixTime> NextDue(const MemoryState& state, double targetRetention);

// Due at `now`: reviewed, and predicted recall below the target.
bool IsDue(const MemoryState& state, UnixTime now, double targetRetention);

// The starting state of an idiom imported from an old list: one failed
// review at its last miss, or nothing known (a new idiom) without one.
MemoryState ImportedMemoryState(std::optional<UnixTime> lastMissed);

}  // namespace nurariko
