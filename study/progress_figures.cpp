/*
 * Turns the record's rows into plain counts; the moment and the rule for a day's start are passed
 * in by the caller. ComputeProgress counts each source against the idiom records, sorts the
 * answers into local days, sums the days into weeks and last replays the memory model for the
 * number learnt at each week's end. Days, weeks and week ends all rest on the one list from
 * DayStarts.
 */
#include "study/progress_figures.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "common/learning_schedule.h"
#include "common/memory_model.h"

namespace nurariko {
namespace {

constexpr UnixTime kDay = 86400;

// Day starts from the first calendar day to the day after today; a step of a
// day and a few hours lands in the next local day whatever summer time does.
std::vector<UnixTime> DayStarts(UnixTime now, const std::function<UnixTime(UnixTime)>& startOfDay) {
  const int count = kCalendarWeeks * 7;
  // 182 days and one closing entry, so that each day ends where the next entry begins.
  std::vector<UnixTime> starts(std::size_t(count) + 1);
  starts[std::size_t(count - 1)] = startOfDay(now);
  // Half a day back from a midnight lands in the day before, whether that had 23, 24 or 25 hours.
  // A full 86400 seconds would overshoot a day of 23 hours and drop it from the calendar.
  for (int i = count - 2; i >= 0; --i)
    starts[std::size_t(i)] = startOfDay(starts[std::size_t(i) + 1] - kDay / 2);
  starts[std::size_t(count)] = startOfDay(starts[std::size_t(count - 1)] + kDay + kDay / 4);
  return starts;
}

// The index of the day holding `t`, or -1 outside the calendar.
int DayIndex(const std::vector<UnixTime>& starts, UnixTime t) {
  if (t < starts.front() || t >= starts.back()) return -1;
  // upper_bound finds the first start after t, so a time exactly on a midnight belongs to the day
  // it begins. With starts 100, 200, 300, a t of 200 finds entry 2 and gives day 1.
  return int(std::upper_bound(starts.begin(), starts.end(), t) - starts.begin()) - 1;
}

// Idioms learnt at each week's end, the memory model replayed over the answers.
std::vector<int> LearntAtWeekEnds(const std::vector<AnswerRow>& answers,
                                  const std::vector<UnixTime>& weekEnds) {
  std::unordered_map<std::string, MemoryState> states;
  std::vector<int> learnt;
  // Not reset between weeks: each answer is replayed once and the states carry on, so the answers
  // must come oldest first. Those older than the calendar are replayed before the first week's
  // end.
  std::size_t next = 0;
  for (const UnixTime end : weekEnds) {
    for (; next < answers.size() && answers[next].answeredAt < end; ++next) {
      auto& state = states[answers[next].idiom];
      state = NextMemoryState(state, Recalled(answers[next].result), answers[next].answeredAt);
    }
    int count = 0;
    for (const auto& [idiom, state] : states) {
      // Recall is judged at the week's end, not at the last answer, so an idiom can drop out again
      // and the curve can fall.
      const auto recall = PredictedRecall(state, end);
      if (recall && *recall >= kLearntRecall) ++count;
    }
    learnt.push_back(count);
  }
  return learnt;
}

}  // namespace

ProgressFigures ComputeProgress(const std::vector<IdiomSource>& sources,
                                const std::vector<IdiomRecord>& idioms, const std::vector<AnswerRow>& answers,
                                UnixTime now, double targetRetention,
                                const std::function<UnixTime(UnixTime)>& startOfDay) {
  ProgressFigures out;
  out.answers = int(answers.size());

  std::unordered_map<std::string, const IdiomRecord*> byText;
  // Points into the caller's list, which stays unchanged for the whole call.
  for (const auto& r : idioms) byText[r.idiom] = &r;
  std::unordered_set<std::string> due;
  for (const IdiomRecord* r : DueIdioms(idioms, now, targetRetention)) due.insert(r->idiom);
  out.dueToday = int(due.size());

  for (const auto& source : sources) {
    SourceFigures f;
    f.label = source.label;
    std::unordered_set<std::string> seen;
    for (const auto& text : source.idioms) {
      if (!seen.insert(text).second) continue;  // a source lists each idiom once
      ++f.total;
      const auto it = byText.find(text);
      const IdiomRecord* r = it == byText.end() ? nullptr : it->second;
      // A record without a single answer counts like no record at all.
      if (!r || r->timesMissed + r->timesRight == 0) {
        ++f.neverAsked;
        continue;
      }
      ++f.asked;
      const auto recall = PredictedRecall(r->memory, now);
      if (recall && *recall >= kLearntRecall) ++f.learnt;
      if (due.contains(text)) ++f.due;
    }
    out.sources.push_back(f);
  }

  const auto starts = DayStarts(now, startOfDay);
  for (std::size_t i = 0; i + 1 < starts.size(); ++i) out.days.push_back(DayFigures{starts[i], 0});
  std::vector<int> rightPerDay(out.days.size(), 0);
  for (const auto& a : answers) {
    const int d = DayIndex(starts, a.answeredAt);
    // The calendar runs to the end of today, so an answer stamped later today than now needs this
    // check of its own.
    if (d < 0 || a.answeredAt > now) continue;
    ++out.days[std::size_t(d)].answers;
    if (Recalled(a.result)) ++rightPerDay[std::size_t(d)];
  }
  std::vector<UnixTime> weekEnds;
  for (int w = 0; w < kCalendarWeeks; ++w) {
    WeekFigures week;
    week.start = starts[std::size_t(w) * 7];
    for (int d = w * 7; d < w * 7 + 7; ++d) {
      week.answers += out.days[std::size_t(d)].answers;
      week.right += rightPerDay[std::size_t(d)];
    }
    out.weeks.push_back(week);
    // LearntAtWeekEnds takes answers strictly before the end; the + 1 lets one given in this very
    // second count for the current week.
    weekEnds.push_back(w + 1 < kCalendarWeeks ? starts[std::size_t(w) * 7 + 7] : now + 1);
  }
  const auto learnt = LearntAtWeekEnds(answers, weekEnds);
  for (int w = 0; w < kCalendarWeeks; ++w) out.weeks[std::size_t(w)].learnt = learnt[std::size_t(w)];
  return out;
}

}  // namespace nurariko
