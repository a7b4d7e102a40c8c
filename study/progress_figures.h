// The figures of the tab 学習の記録, computed from the learning record's rows
// alone: per source of idioms how many were never asked, asked, learnt and
// due; answers per day over the last 26 weeks; right answers and idioms
// learnt per week.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/learning_record.h"

namespace nurariko {

// Learnt: the memory model recalls it with at least this probability now.
inline constexpr double kLearntRecall = 0.9;
inline constexpr int kCalendarWeeks = 26;

// A source of idioms (the built-in 170, a level, the player's own) by text.
struct IdiomSource {
  std::string label;
  std::vector<std::string> idioms;
};

struct SourceFigures {
  std::string label;
  int total = 0, neverAsked = 0, asked = 0, learnt = 0, due = 0;

  bool operator==(const SourceFigures&) const = default;
};

struct DayFigures {
  UnixTime start = 0;  // local midnight
  int answers = 0;

  bool operator==(const DayFigures&) const = default;
};

struct WeekFigures {
  UnixTime start = 0;  // the first day of the seven
  int answers = 0, right = 0;
  int learnt = 0;  // idioms learnt as the week ended (or now, for this week)

  bool operator==(const WeekFigures&) const = default;
};

struct ProgressFigures {
  std::vector<SourceFigures> sources;
  std::vector<DayFigures> days;    // kCalendarWeeks * 7, oldest first; the last week ends today
  std::vector<WeekFigures> weeks;  // kCalendarWeeks, oldest first
  int dueToday = 0;                // as practice counts it
  int answers = 0;                 // in the record, all time

  bool operator==(const ProgressFigures&) const = default;
};

// `startOfDay` gives the local midnight that began the day holding a time.
ProgressFigures ComputeProgress(const std::vector<IdiomSource>& sources,
                                const std::vector<IdiomRecord>& idioms, const std::vector<AnswerRow>& answers,
                                UnixTime now, double targetRetention,
                                const std::function<UnixTime(UnixTime)>& startOfDay);

}  // namespace nurariko
