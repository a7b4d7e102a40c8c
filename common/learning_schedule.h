// What is due and how many new idioms a day may bring: the one home of the
// schedule's rules, read by practice games and by the study book alike, so
// both count the same idioms.
#pragma once

#include <string>
#include <vector>

#include "common/learning_record.h"
#include "common/memory_model.h"

namespace nurariko {

// The player's choices for the schedule, from settei.ini's [Learning] section:
//   TargetRetention=0.9   an idiom is due once its predicted recall is below this (0.5 .. 0.99)
//   DailyNewLimit=20      new idioms a practice game may bring in per day (0 .. 1000)
struct LearningSettings {
  double targetRetention = kDefaultTargetRetention;
  int dailyNewLimit = kDefaultDailyNewLimit;
};
inline constexpr const char* kLearningSection = "Learning";
LearningSettings ReadLearningSettings(const std::string& setteiPath);

// Midnight that began the local day holding `now` (TZ, /etc/localtime).
UnixTime StartOfLocalDay(UnixTime now);

// The idioms of the record that are due at `now` (reviewed, predicted recall
// below the target), lowest predicted recall first; equal ones in the
// record's order.
std::vector<const IdiomRecord*> DueIdioms(const std::vector<IdiomRecord>& record, UnixTime now,
                                          double targetRetention);

// How many more new idioms today may bring: the limit less the idioms first
// answered since the local day began.
int NewIdiomsLeftToday(const std::vector<IdiomRecord>& record, UnixTime now, int dailyNewLimit);

}  // namespace nurariko
