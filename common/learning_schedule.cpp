#include "common/learning_schedule.h"

#include <algorithm>
#include <charconv>
#include <ctime>

#include "common/files.h"
#include "common/profile_file.h"

namespace nurariko {
namespace {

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

}  // namespace nurariko
