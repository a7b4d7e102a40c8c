#include "common/learning_schedule.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>

#include "common/files.h"
#include "common/profile_file.h"

namespace nurariko {
namespace {

// One in this many of a day's reviews goes to the idioms least likely recalled.
constexpr std::size_t kLeastRecalledOneIn = 3;
// The week's miss rates at which the new limit is at its most and its least.
constexpr double kAheadMissRate = 0.30, kBehindMissRate = 0.45;
constexpr UnixTime kSecondsPerDay = 86400;

double ParseRetention(const std::string& text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !(value >= 0.5 && value <= 0.99))
    return kDefaultTargetRetention;
  return value;
}

}  // namespace

LearningSettings ReadLearningSettings(const std::string& setteiPath) {
  const ProfileFile file(setteiPath);
  LearningSettings s;
  s.targetRetention = ParseRetention(file.ReadString(kLearningSection, "TargetRetention", ""));
  s.dailyNewLimit =
      std::clamp(file.ReadInteger(kLearningSection, "DailyNewLimit", kDefaultDailyNewLimit), 0, 1000);
  // A limit the player chose stays fixed unless they also chose how far it may rise.
  const bool chosen = !file.ReadString(kLearningSection, "DailyNewLimit", "").empty();
  const int maxDefault = chosen ? s.dailyNewLimit : kDefaultDailyNewLimitMax;
  s.dailyNewLimitMax =
      std::clamp(file.ReadInteger(kLearningSection, "DailyNewLimitMax", maxDefault), s.dailyNewLimit, 1000);
  s.dailyReviewLimit =
      std::clamp(file.ReadInteger(kLearningSection, "DailyReviewLimit", kDefaultDailyReviewLimit), 1, 1000);
  return s;
}

UnixTime StartOfLocalDay(UnixTime now) {
  const std::time_t t = std::time_t(now);
  std::tm local{};
  ::localtime_r(&t, &local);
  local.tm_hour = 0;
  local.tm_min = 0;
  local.tm_sec = 0;
  local.tm_isdst = -1;  // midnight may fall on the other side of a change of summer time
  return UnixTime(std::mktime(&local));
}

std::vector<const IdiomRecord*> DueIdioms(const std::vector<IdiomRecord>& record, UnixTime now,
                                          double targetRetention) {
  std::vector<std::pair<double, const IdiomRecord*>> due;
  for (const auto& r : record) {
    const auto recall = PredictedRecall(r.memory, now);
    if (recall && *recall < targetRetention) due.emplace_back(*recall, &r);
  }
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<const IdiomRecord*> out;
  out.reserve(due.size());
  for (const auto& d : due) out.push_back(d.second);
  return out;
}

int NewIdiomsLeftToday(const std::vector<IdiomRecord>& record, UnixTime now, int dailyNewLimit) {
  const UnixTime today = StartOfLocalDay(now);
  const auto newToday = std::count_if(record.begin(), record.end(), [&](const IdiomRecord& r) {
    return r.firstAnswered && *r.firstAnswered >= today && *r.firstAnswered <= now;
  });
  return std::max(0, dailyNewLimit - int(newToday));
}

double RecentMissRate(const std::vector<IdiomRecord>& record, UnixTime now) {
  const UnixTime since = StartOfLocalDay(now) - 7 * kSecondsPerDay;
  int reviewed = 0, missed = 0;
  for (const auto& r : record) {
    if (!r.lastAnswered || *r.lastAnswered < since || *r.lastAnswered > now || !r.firstAnswered ||
        StartOfLocalDay(*r.firstAnswered) >= StartOfLocalDay(*r.lastAnswered))
      continue;
    ++reviewed;
    if (r.lastMissed && *r.lastMissed >= *r.lastAnswered) ++missed;
  }
  return reviewed ? double(missed) / reviewed : 0;
}

int TodaysNewLimit(const std::vector<IdiomRecord>& record, UnixTime now, const LearningSettings& settings) {
  const double behind = std::clamp(
      (RecentMissRate(record, now) - kAheadMissRate) / (kBehindMissRate - kAheadMissRate), 0.0, 1.0);
  return int(
      std::lround(settings.dailyNewLimitMax - (settings.dailyNewLimitMax - settings.dailyNewLimit) * behind));
}

int ReviewsLeftToday(const std::vector<IdiomRecord>& record, UnixTime now, int dailyReviewLimit) {
  const UnixTime today = StartOfLocalDay(now);
  const auto reviewedToday = std::count_if(record.begin(), record.end(), [&](const IdiomRecord& r) {
    return r.lastAnswered && *r.lastAnswered >= today && *r.lastAnswered <= now && r.firstAnswered &&
           *r.firstAnswered < today;
  });
  return std::max(0, dailyReviewLimit - int(reviewedToday));
}

TodaysReviews PlanReviews(const std::vector<IdiomRecord>& record, UnixTime now,
                          const LearningSettings& settings) {
  TodaysReviews t;
  t.due = DueIdioms(record, now, settings.targetRetention);
  t.asked = std::min(t.due.size(), std::size_t(ReviewsLeftToday(record, now, settings.dailyReviewLimit)));
  // The day's reviews are shared between the idioms least likely recalled,
  // which rescue what is slipping away, and those that only just fell due,
  // which a review makes last the longest for the least effort; the rest
  // stay due, lowest first, behind them.
  const std::size_t justDue = t.asked - t.asked / kLeastRecalledOneIn;
  std::rotate(t.due.begin() + std::ptrdiff_t(t.asked - justDue), t.due.end() - std::ptrdiff_t(justDue),
              t.due.end());
  return t;
}

std::string TodaysReviewText(std::size_t due, std::size_t asked) {
  std::string text = "今日の復習 " + std::to_string(due) + "語";
  if (asked < due) text += "のうち" + std::to_string(asked) + "語";
  return text;
}

}  // namespace nurariko
