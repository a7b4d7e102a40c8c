#include "game/rules/practice.h"

#include <unordered_map>
#include <unordered_set>

#include "common/encoding.h"
#include "common/files.h"
#include "common/learning_clock.h"
#include "game/core/catalogue.h"
#include "game/core/game.h"
#include "game/core/startup.h"

namespace nurariko {
namespace {

std::unordered_map<std::u16string, std::int32_t> IndexByText(const IdiomCatalogue& c) {
  // The first idiom of a text wins, as the game's own lookups do.
  std::unordered_map<std::u16string, std::int32_t> byText;
  for (std::int32_t i = kBuiltinCount + c.AddedCount() - 1; i >= 0; --i) byText[c.Jukugo(i)] = i;
  return byText;
}

}  // namespace

void PlanPractice(GameState& s, const std::vector<IdiomRecord>& record, UnixTime now,
                  const LearningSettings& settings) {
  auto& p = s.practice;
  p.active = true;
  p.cards.clear();
  p.next = 0;
  p.fromRecordOnly = 0;
  auto byText = IndexByText(s.catalogue);
  const TodaysReviews reviews = PlanReviews(record, now, settings);
  p.dueTotal = reviews.due.size();
  for (std::size_t k = 0; k < reviews.asked; ++k) {
    const IdiomRecord* r = reviews.due[k];
    const std::u16string text = Utf8ToUtf16(r->idiom);
    auto found = byText.find(text);
    if (found == byText.end()) {
      // A pack switched off since: the idiom is still practised, as the record wrote it.
      const std::int32_t index = AppendAddedIdiom(s, text, Utf8ToUtf16(r->meaning), Utf8ToUtf16(r->reading));
      found = byText.emplace(text, index).first;
      ++p.fromRecordOnly;
    }
    p.cards.push_back({found->second, false});
  }
  p.dueCount = p.cards.size();
  std::unordered_set<std::string> known;
  for (const auto& r : record) known.insert(r.idiom);
  int allowance = NewIdiomsLeftToday(record, now, TodaysNewLimit(record, now, settings));
  const std::int32_t total = kBuiltinCount + s.catalogue.AddedCount() - std::int32_t(p.fromRecordOnly);
  std::unordered_set<std::u16string> taken;
  for (std::int32_t i = 0; i < total && allowance > 0; ++i) {
    const std::u16string& text = s.catalogue.Jukugo(i);
    if (text.empty() || known.contains(Utf16ToUtf8(text)) || !taken.insert(text).second) continue;
    p.cards.push_back({i, true});
    --allowance;
  }
  p.newCount = p.cards.size() - p.dueCount;
}

void OpenPracticeDeck(Game& g) {
  std::vector<IdiomRecord> record;
  RecordError error = RecordError::None;
  const std::string path = UserFile(g, kLearningRecordFileName);
  if (SomethingExistsAt(path)) {
    if (auto db = LearningRecord::Open(path, error, true)) record = db->Idioms(error);
  }
  // A record that cannot be read now is said by the writer; practice then asks new idioms.
  PlanPractice(g.s, record, UnixNow(), ReadLearningSettings(SettingsFilePath(g.s.display.UserDataDir)));
}

int DrawPracticePair(GameState& s) {
  auto& p = s.practice;
  if (!p.active) return 0;
  int k = 0;
  for (; k < 2 && p.next < p.cards.size(); ++k) {
    const std::int32_t index = p.cards[p.next++].index;
    s.question.RoundIdioms[std::size_t(k)] = RoundIdiom{s.catalogue.Jukugo(index), index};
  }
  return k;
}

std::string PracticePromptNote(const PracticeState& p) {
  if (p.cards.empty()) return "練習：復習も新しい四字熟語もないため、すべての四字熟語から出題します。";
  // A part with nothing in it is left out rather than counted as 0; held-back
  // reviews are named with the same two numbers the study book shows.
  const std::string due = p.dueCount < p.dueTotal ? "復習" + std::to_string(p.dueTotal) + "語のうち" +
                                                        std::to_string(p.dueCount) + "語"
                                                  : "復習する" + std::to_string(p.dueCount) + "語";
  const std::string fresh = "新しい" + std::to_string(p.newCount) + "語";
  const std::string from = p.dueCount == 0 ? fresh : p.newCount == 0 ? due : due + "と、" + fresh;
  return "練習：" + from + "から出題します。";
}

}  // namespace nurariko
