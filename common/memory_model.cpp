/*
 * Turns pass or fail answers into a stability and a difficulty, and reads recall and due times
 * back from them. NextMemoryState moves a state: a first answer sets both values from the weights,
 * a later one goes through the same-day, recall or lapse rule, working from the values before that
 * answer. PredictedRecall, NextDue and IsDue read a state through the same power curve and leave
 * it unchanged. A state with no reviews has neither a prediction nor a due time.
 */
#include "common/memory_model.h"

#include <algorithm>
#include <cmath>

namespace nurariko {
namespace {

const auto& w = kMemoryModelWeights;
constexpr double kSecondsPerDay = 86400;
// Stability is a divisor and is raised to negative powers, so it has to stay above zero.
constexpr double kMinStability = 0.001;
constexpr double kMaxStability = 36500;
constexpr int kFail = 1, kPass = 3;  // the model's grades for not recalled and recalled

double Decay() { return w[20]; }
// Chosen so that recall is 0.9 exactly when the elapsed time equals the stability.
double Factor() { return std::pow(0.9, -1.0 / Decay()) - 1.0; }

double Recall(double elapsedDays, double stability) {
  return std::pow(1.0 + Factor() * elapsedDays / stability, -Decay());
}

double ClampDifficulty(double d) { return std::clamp(d, 1.0, 10.0); }
double ClampStability(double s) { return std::clamp(s, kMinStability, kMaxStability); }

// A fail gives 6.4133 and a pass about 2.12. The result is not clamped here: grade 4 gives about
// -4.77.
double InitialDifficulty(int grade) { return w[4] - std::exp(w[5] * (grade - 1)) + 1; }

double NextDifficulty(double d, int grade) {
  // A pass gives a delta of 0, a fail about 6.04, which shrinks as d nears 10: a fail moves 5 to
  // about 8.35 and leaves 10 where it is.
  const double delta = -w[6] * (grade - 3);
  const double damped = d + delta * (10 - d) / 9;
  // Mean reversion towards the difficulty of a first "easy" answer.
  return ClampDifficulty(w[7] * InitialDifficulty(4) + (1 - w[7]) * damped);
}

double StabilityAfterRecall(double s, double d, double r) {
  return s * (1 + std::exp(w[8]) * (11 - d) * std::pow(s, -w[9]) * (std::exp(w[10] * (1 - r)) - 1));
}

double StabilityAfterLapse(double s, double d, double r) {
  const double lapse = w[11] * std::pow(d, -w[12]) * (std::pow(s + 1, w[13]) - 1) * std::exp(w[14] * (1 - r));
  // The cap, about s / 1.05, keeps a lapse from raising stability.
  return std::min(lapse, s / std::exp(w[17] * w[18]));
}

// A second answer on the same day moves stability by the short-term rule.
double StabilitySameDay(double s, int grade) {
  double increase = std::exp(w[17] * (grade - 3 + w[18])) * std::pow(s, -w[19]);
  // Above a stability of about 2.1 days the formula alone would shrink it even on a pass.
  if (grade >= 3) increase = std::max(increase, 1.0);
  return s * increase;
}

}  // namespace

MemoryState NextMemoryState(const MemoryState& before, bool recalled, UnixTime when) {
  const int grade = recalled ? kPass : kFail;
  MemoryState after = before;
  ++after.reviews;
  if (!recalled) ++after.lapses;
  if (before.reviews == 0) {
    after.stability = ClampStability(w[std::size_t(grade - 1)]);
    after.difficulty = ClampDifficulty(InitialDifficulty(grade));
    after.lastReview = when;
    return after;
  }
  // An answer dated before the last review would give a negative elapsed time and move lastReview
  // back.
  const UnixTime at = std::max(when, before.lastReview);
  const double elapsed = double(at - before.lastReview) / kSecondsPerDay;
  double s = 0;
  // This means less than 24 hours since the last answer, even when midnight lies between.
  if (elapsed < 1) {
    s = StabilitySameDay(before.stability, grade);
  } else {
    const double r = Recall(elapsed, before.stability);
    s = recalled ? StabilityAfterRecall(before.stability, before.difficulty, r)
                 : StabilityAfterLapse(before.stability, before.difficulty, r);
  }
  after.stability = ClampStability(s);
  after.difficulty = NextDifficulty(before.difficulty, grade);
  after.lastReview = at;
  return after;
}

std::optional<double> PredictedRecall(const MemoryState& state, UnixTime now) {
  if (state.reviews == 0) return std::nullopt;
  const double elapsed = double(std::max<UnixTime>(0, now - state.lastReview)) / kSecondsPerDay;
  return Recall(elapsed, state.stability);
}

std::optional<UnixTime> NextDue(const MemoryState& state, double targetRetention) {
  if (state.reviews == 0) return std::nullopt;
  const double target = std::clamp(targetRetention, 0.01, 0.999);
  // Recall solved for the elapsed time: a target of 0.9 gives the stability itself, 0.75 about
  // 5.57 times it, so 2.3065 days becomes about 12.8.
  const double days = state.stability / Factor() * (std::pow(target, -1.0 / Decay()) - 1);
  // A low target can give a number of days too large for llround, so it is capped before the
  // conversion to seconds.
  return state.lastReview + UnixTime(std::llround(std::min(days, kMaxStability * 10) * kSecondsPerDay));
}

bool IsDue(const MemoryState& state, UnixTime now, double targetRetention) {
  const auto r = PredictedRecall(state, now);
  return r && *r < targetRetention;
}

MemoryState ImportedMemoryState(std::optional<UnixTime> lastMissed) {
  if (!lastMissed) return {};
  return NextMemoryState({}, false, *lastMissed);
}

}  // namespace nurariko
