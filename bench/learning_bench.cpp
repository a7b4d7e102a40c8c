// How much a learner keeps after 30 evenings of play, by how they play.
// A simulated learner (docs/learning-bench.md: a memory model of its own,
// not the scheduler's) answers 80 idioms an evening through the game's own
// draw (StartRound) and record calls (RecordRightAnswer, RecordRoundEnd),
// with every pack switched on; the learning record's clock is the bench's
// calendar. Printed: expected idioms recalled and idioms recalled with
// p >= 0.9 on the morning of day 31 and two weeks later without play.
//   nurariko_learning_bench [learners] [DailyNewLimit|-] [TargetRetention|-]
//       [standard|fast|slow|activation|all] [DailyReviewLimit|-] [ways of playing: nphox]
//       [DailyNewLimitMax|-]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/encoding.h"
#include "common/files.h"
#include "common/learning_clock.h"
#include "common/learning_record.h"
#include "game/core/game.h"
#include "game/core/main_loop.h"
#include "game/core/startup.h"
#include "game/rules/rules.h"
#include "game/rules/study_record.h"
#include "platform/headless/headless_platform.h"

namespace nurariko::bench {
namespace {

constexpr UnixTime kDay = 86400;
constexpr UnixTime kStart = 1798761600 + 20 * 3600;  // 2027-01-01 20:00 UTC, the first evening
constexpr int kEvenings = 30, kPerEvening = 80;
constexpr UnixTime kSecondsPerAnswer = 15;

// The learner (docs/learning-bench.md): each idiom has a memory time h in
// days; recall t days after the idiom was last seen is 1 / (1 + t / (9 h)),
// so h is the time until recall falls to 0.9. Seeing an idiom teaches: a
// recall adds the more to h, the less sure the learner was (spacing); a
// miss shows the answer, which leaves a short memory and half of the old.
// Variant learners: `fast` forgets on an exponential curve, 0.9^(t / h),
// whose tail falls far faster, and knows more idioms beforehand, more
// weakly; `slow` knows few, learns less from each answer and forgets on a
// steeper power curve; `activation` is of another family altogether (see
// ActivationParams below).
enum class Curve { Hyperbolic, Exponential, Power, Activation };
struct LearnerKind {
  const char* name = "standard";
  Curve curve = Curve::Hyperbolic;
  int knownOneIn = 7;                    // idioms known beforehand: one in this many
  int minH = 5, spanH = 56;              // their memory time, days
  UnixTime metBefore = 30 * kDay;        // last met this long before the first evening
  double gain = 3, bonus = 0.1;          // a recall: h += gain (h + 1)(1 - p) + bonus
  double missKeep = 0.5, missAdd = 0.4;  // a miss: h = missKeep h + missAdd
};
constexpr LearnerKind kStandardLearner{};
constexpr LearnerKind kFastLearner{"fast", Curve::Exponential, 4, 1, 20, 20 * kDay};
// Knows few idioms, learns more slowly from each answer and keeps less of a
// missed one; forgets on p = (1 + t / (c h))^-2, between the other two.
constexpr LearnerKind kSlowLearner{"slow", Curve::Power, 12, 2, 29, 45 * kDay, 2, 0.05, 1.0 / 3, 0.3};
constexpr LearnerKind kActivationLearner{"activation", Curve::Activation};
// c for the power curve, so that recall is 0.9 when t = h.
const double kPowerC = 1 / (std::pow(0.9, -0.5) - 1);
// The activation learner keeps no memory time but every encounter with an
// idiom, each fading on a power law of its own age; an encounter made while
// the idiom is still strong fades faster (so massed drill buys little that
// lasts, and spaced encounters a lot). Activation
//   m(T) = ln sum_j age_j(T)^-d_j,  d_j = c e^{m(t_j)} + a
// (m(t_j) the activation just before encounter j; a for the first), and
// recall p = 1 / (1 + e^{(tau - m) / s}). Ages are in seconds within an
// evening, and time away from play counts `away` times as much (a day away
// ages a memory less than a day of drill would). Fitted to the figures in
// docs/learning-bench.md.
struct ActivationParams {
  double c = 0.25, a = 0.138, tau = -0.8, s = 0.116;
  double away = 0.0097;
  int knownOneIn = 6;       // idioms met before the first evening: one in this many
  int priorEncounters = 5;  // that many encounters each,
  int priorSpanDays = 60;   // spread over up to this many days before the first evening
  double missWeight = 0.7;  // a missed answer's encounter counts this much (the answer is shown)
};
constexpr ActivationParams kActivation;

struct Encounter {
  UnixTime at;
  double decay, weight;
};

double PsychologicalAge(UnixTime age) {
  constexpr double kSession = 3600;
  const double t = double(std::max<UnixTime>(1, age));
  return t <= kSession ? t : kSession + kActivation.away * (t - kSession);
}

double Activation(const std::vector<Encounter>& seen, UnixTime now) {
  double sum = 0;
  for (const Encounter& e : seen)
    if (e.at < now) sum += e.weight * std::pow(PsychologicalAge(now - e.at), -e.decay);
  return sum > 0 ? std::log(sum) : -1e9;
}

struct Learner {
  std::unordered_map<std::string, double> h;  // days; absent: never known
  std::unordered_map<std::string, UnixTime> last;
  std::mt19937 rng;
  LearnerKind kind;
  std::unordered_map<std::string, std::vector<Encounter>> seen;  // the activation learner's

  void Meet(const std::string& idiom, UnixTime at, double weight) {
    auto& list = seen[idiom];
    const double m = Activation(list, at);
    list.push_back({at, kActivation.c * std::exp(m) + kActivation.a, weight});
  }
  double Recall(const std::string& idiom, UnixTime now) const {
    if (kind.curve == Curve::Activation) {
      const auto it = seen.find(idiom);
      if (it == seen.end()) return 0;
      const auto& p = kActivation;
      return 1 / (1 + std::exp((p.tau - Activation(it->second, now)) / p.s));
    }
    const auto it = h.find(idiom);
    if (it == h.end()) return 0;
    const double days = double(std::max<UnixTime>(0, now - last.at(idiom))) / kDay;
    switch (kind.curve) {
      case Curve::Exponential:
        return std::pow(0.9, days / it->second);
      case Curve::Power:
        return std::pow(1 + days / (kPowerC * it->second), -2);
      case Curve::Hyperbolic:
      case Curve::Activation:
        break;
    }
    return 1 / (1 + days / (9 * it->second));
  }
  bool Answer(const std::string& idiom, UnixTime now) {
    const double p = Recall(idiom, now);
    const bool recalled = std::uniform_real_distribution<double>(0, 1)(rng) < p;
    if (kind.curve == Curve::Activation) {
      Meet(idiom, now, recalled ? 1 : kActivation.missWeight);
      return recalled;
    }
    double& m = h[idiom];
    if (recalled)
      m = m + (m + 1) * kind.gain * (1 - p) + kind.bonus;
    else
      m = m * kind.missKeep + kind.missAdd;
    last[idiom] = now;
    return recalled;
  }
};

enum class Plan { Normal, Practice, Half, OldRule, None };

// The practice rule the game had before the learning record: idioms missed
// at least once, weighed by box (misses minus rights) and the age of the
// last miss. Kept here only to compare.
std::uint32_t OldWeight(const IdiomRecord& r, UnixTime now) {
  if (r.timesMissed == 0) return 0;
  const std::int64_t lead = std::int64_t(r.timesMissed) - std::int64_t(r.timesRight);
  const int box = int(std::clamp<std::int64_t>(3 - lead, 1, 5));
  const std::uint32_t weights[] = {81, 27, 9, 3, 1};
  std::uint32_t w = weights[box - 1];
  if (r.lastMissed) {
    const std::int64_t days = std::max<std::int64_t>(0, now - *r.lastMissed) / kDay;
    if (days < 1)
      w *= 3;
    else if (days < 7)
      w *= 2;
  }
  return w;
}

class Evening {
 public:
  Evening(const std::filesystem::path& user, bool practice, std::uint32_t seed) : game_(hp_.platform()) {
    StartupOptions o;
    o.appDir = std::string(NURARIKO_BUILD_DIR) + "/";
    o.dataDir = std::string(NURARIKO_DATA_DIR) + "/";
    o.userDataDir = user.string() + "/";
    o.seed = seed;
    o.practice = practice;
    FormCreate(game_, o);
  }
  ~Evening() { CloseStudyRecord(game_); }
  Game& game() { return game_; }

 private:
  HeadlessPlatform hp_;
  Game game_;
};

// One round through the game's own calls: the learner answers each idiom.
void PlayRound(Game& g, Learner& learner, UnixTime& now) {
  auto& f = g.s.field;
  for (int k = 0; k < 2; ++k) {
    const std::string idiom = Utf16ToUtf8(g.s.question.RoundIdioms[std::size_t(k)].Text);
    const bool right = learner.Answer(idiom, now);
    f.RowResult[std::size_t(k)] = right ? 1 : 2;
    f.RowMatch[std::size_t(k)] = right ? k : -1;
    f.AnswerCount = 4 * (k + 1);
    if (right) RecordRightAnswer(g, k);
    now += kSecondsPerAnswer;
  }
  RecordRoundEnd(g, AnswerResult::Missed);
}

std::vector<IdiomRecord> ReadRecord(const std::filesystem::path& user) {
  RecordError error = RecordError::None;
  auto db = LearningRecord::Open((user / kLearningRecordFileName).string(), error, true);
  return db ? db->Idioms(error) : std::vector<IdiomRecord>{};
}

void PlayEvening(const std::filesystem::path& user, Plan plan, int day, Learner& learner, UnixTime& now,
                 std::mt19937& rng) {
  const int rounds = kPerEvening / 2;
  const auto part = [&](bool practice, int n) {
    Evening e(user, practice, std::uint32_t(rng()));
    for (int r = 0; r < n; ++r) {
      StartRound(e.game());
      PlayRound(e.game(), learner, now);
    }
    FlushStudyRecord(e.game());
  };
  if (plan == Plan::Normal) part(false, rounds);
  if (plan == Plan::Practice) part(true, rounds);
  if (plan == Plan::Half) {
    part(false, rounds / 2);
    part(true, rounds - rounds / 2);
  }
  if (plan == Plan::OldRule) {
    Evening e(user, false, std::uint32_t(rng()));
    Game& g = e.game();
    std::unordered_map<std::u16string, std::int32_t> byText;
    for (std::int32_t i = kBuiltinCount + g.s.catalogue.AddedCount() - 1; i >= 0; --i)
      byText[g.s.catalogue.Jukugo(i)] = i;
    for (int r = 0; r < rounds; ++r) {
      StartRound(g);  // the normal draw, replaced below when two weak idioms are known
      std::vector<std::pair<std::int32_t, std::uint32_t>> weak;
      if (day > 0) {
        for (const auto& i : ReadRecord(user)) {
          const auto found = byText.find(Utf8ToUtf16(i.idiom));
          const std::uint32_t w = OldWeight(i, now);
          if (found != byText.end() && w > 0) weak.emplace_back(found->second, w);
        }
      }
      if (weak.size() >= 2) {
        std::size_t first = weak.size();
        for (int k = 0; k < 2; ++k) {
          std::uint64_t total = 0;
          for (std::size_t i = 0; i < weak.size(); ++i)
            if (i != first) total += weak[i].second;
          std::uint64_t x = std::uniform_int_distribution<std::uint64_t>(0, total - 1)(rng);
          std::size_t pick = 0;
          for (std::size_t i = 0; i < weak.size(); ++i) {
            if (i == first) continue;
            if (x < weak[i].second) {
              pick = i;
              break;
            }
            x -= weak[i].second;
          }
          g.s.question.RoundIdioms[std::size_t(k)] = {g.s.catalogue.Jukugo(weak[pick].first),
                                                      weak[pick].first};
          first = pick;
        }
      }
      PlayRound(g, learner, now);
      FlushStudyRecord(g);
    }
  }
}

struct Figures {
  double expected = 0;
  int sure = 0;
};

Figures Measure(const Learner& learner, const std::vector<std::string>& all, UnixTime at) {
  Figures f;
  for (const auto& idiom : all) {
    const double p = learner.Recall(idiom, at);
    f.expected += p;
    if (p >= 0.9) ++f.sure;
  }
  return f;
}

}  // namespace
}  // namespace nurariko::bench

int main(int argc, char** argv) {
  using namespace nurariko;
  using namespace nurariko::bench;
  const int learners = argc > 1 ? std::atoi(argv[1]) : 2;
  // Optional: the [Learning] settings to play with (the defaults otherwise).
  // "-" keeps a setting's default.
  const auto setting = [&](int i, const char* key) {
    return argc > i && std::string(argv[i]) != "-" ? std::string(key) + "=" + argv[i] + "\r\n" : "";
  };
  const std::string learning = "[Learning]\r\n" + setting(2, "DailyNewLimit") +
                               setting(3, "TargetRetention") + setting(5, "DailyReviewLimit") +
                               setting(7, "DailyNewLimitMax");
  const std::string which = argc > 4 && std::string(argv[4]) != "-" ? argv[4] : "standard";
  std::vector<LearnerKind> kinds;
  for (const LearnerKind& k : {kStandardLearner, kFastLearner, kSlowLearner, kActivationLearner})
    if (which == "all" || which == k.name) kinds.push_back(k);
  // Which ways of playing: letters of n(ormal) p(ractice) h(alf) o(ld rule) x (not playing).
  const std::string plans = argc > 6 && std::string(argv[6]) != "-" ? argv[6] : "npho";
  UnixTime now = kStart;
  SetUnixClock([&] { return now; });
  ::setenv("TZ", "UTC", 1);
  const char* names[] = {"normal games only", "practice only", "half and half", "the old practice rule",
                         "not playing"};
  for (const LearnerKind& kind : kinds) {
    std::printf("%s learner\n", kind.name);
    std::printf("%-24s %10s %10s %12s %12s\n", "", "day31 E[n]", "day31 p>=.9", "+14d E[n]", "+14d p>=.9");
    for (const Plan plan : {Plan::Normal, Plan::Practice, Plan::Half, Plan::OldRule, Plan::None}) {
      if (plans.find("nphox"[int(plan)]) == std::string::npos) continue;
      Figures sum31, sum45;
      for (int l = 0; l < learners; ++l) {
        const auto user = std::filesystem::temp_directory_path() /
                          ("nurariko-learning-bench-" + std::to_string(::getpid()) + "-" + std::to_string(l));
        std::filesystem::remove_all(user);
        std::filesystem::create_directories(user);
        WriteFileAtomically((user / "settei.ini").string(),
                            "[Questions]\r\nPacks=shokyu,chukyu,jokyu\r\n" + learning);
        std::mt19937 rng(1000 + std::uint32_t(l));
        Learner learner{{}, {}, std::mt19937(77 + std::uint32_t(l)), kind, {}};
        std::vector<std::string> all;
        {
          now = kStart - kDay;
          Evening probe(user, false, 1);
          const auto& c = probe.game().s.catalogue;
          for (std::int32_t i = 0; i < kBuiltinCount + c.AddedCount(); ++i)
            all.push_back(Utf16ToUtf8(c.Jukugo(i)));
        }
        if (kind.curve == Curve::Activation) {
          const auto& a = kActivation;
          for (std::size_t i = 0; i < all.size(); ++i)
            if (learner.rng() % std::uint32_t(a.knownOneIn) == 0) {
              std::vector<UnixTime> met;
              for (int e = 0; e < a.priorEncounters; ++e)
                met.push_back(kStart - kDay -
                              UnixTime(learner.rng() % std::uint32_t(a.priorSpanDays * kDay)));
              std::sort(met.begin(), met.end());
              for (const UnixTime t : met) learner.Meet(all[i], t, 1);
            }
        }
        for (std::size_t i = 0; i < all.size() && kind.curve != Curve::Activation; ++i)
          if (learner.rng() % std::uint32_t(kind.knownOneIn) == 0) {
            learner.h[all[i]] = kind.minH + double(learner.rng() % std::uint32_t(kind.spanH));
            learner.last[all[i]] = kStart - kind.metBefore;
          }
        for (int day = 0; day < kEvenings && plan != Plan::None; ++day) {
          now = kStart + day * kDay;
          PlayEvening(user, plan, day, learner, now, rng);
        }
        const UnixTime morning31 = kStart + (kEvenings - 1) * kDay + 12 * 3600;  // day 31, 08:00
        const Figures f31 = Measure(learner, all, morning31),
                      f45 = Measure(learner, all, morning31 + 14 * kDay);
        sum31.expected += f31.expected;
        sum31.sure += f31.sure;
        sum45.expected += f45.expected;
        sum45.sure += f45.sure;
        if (l == 0 && plan == Plan::Normal) std::printf("(%zu idioms in the catalogue)\n", all.size());
        std::filesystem::remove_all(user);
      }
      std::printf("%-24s %10.0f %10.0f %12.0f %12.0f\n", names[int(plan)], sum31.expected / learners,
                  double(sum31.sure) / learners, sum45.expected / learners, double(sum45.sure) / learners);
      std::fflush(stdout);
    }
  }
  return 0;
}
