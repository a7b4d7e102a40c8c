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
//   TargetRetention=0.75  an idiom is due once its predicted recall is below this (0.5 .. 0.99)
//   DailyNewLimit=20      new idioms a practice game may bring in per day (0 .. 1000)
//                         while the learner misses many of the week's reviews
//   DailyNewLimitMax=45   ... and up to this many while the learner recalls
//                         most of them (DailyNewLimit .. 1000; without the
//                         key, 45, or DailyNewLimit itself when the player
//                         wrote that one: a limit they chose stays fixed)
//   DailyReviewLimit=30   due idioms practice asks per day (1 .. 1000); the
//                         rest stay due for the next day
struct LearningSettings {
  double targetRetention = kDefaultTargetRetention;
  int dailyNewLimit = kDefaultDailyNewLimit;
  int dailyNewLimitMax = kDefaultDailyNewLimitMax;
  int dailyReviewLimit = kDefaultDailyReviewLimit;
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

// The share of the idioms reviewed in the last seven days (their latest
// answer since the local day a week before today began, and first answered
// on an earlier day than that) whose latest answer was not right; 0 when
// there were none.
double RecentMissRate(const std::vector<IdiomRecord>& record, UnixTime now);

// Today's limit for new idioms: DailyNewLimitMax while at most 30 % of the
// week's reviews were missed, DailyNewLimit from 45 % on, and in between in
// proportion. A learner who keeps up with the reviews has room for more new
// idioms; one who falls behind needs the evenings for the reviews.
int TodaysNewLimit(const std::vector<IdiomRecord>& record, UnixTime now, const LearningSettings& settings);

// How many more reviews today may ask: the limit less the idioms reviewed
// since the local day began (answered today, first answered before today).
int ReviewsLeftToday(const std::vector<IdiomRecord>& record, UnixTime now, int dailyReviewLimit);

// What a practice game started at `now` reviews: every due idiom, of which
// it asks the first `asked`, the day's review limit keeping a long backlog
// from crowding out everything else. Of those asked, a third (rounded down)
// are the lowest predicted recall first, and the rest the due ones of
// highest predicted recall, highest last; the ones not asked follow, lowest
// first.
struct TodaysReviews {
  std::vector<const IdiomRecord*> due;
  std::size_t asked = 0;
};
TodaysReviews PlanReviews(const std::vector<IdiomRecord>& record, UnixTime now,
                          const LearningSettings& settings);

// The count practice asks from, as the study book shows it (the game's ready
// prompt names the same two numbers): 「今日の復習 N語」, or 「今日の復習 N語のうちM語」
// when the day's limit asks only M of them.
std::string TodaysReviewText(std::size_t due, std::size_t asked);

}  // namespace nurariko
