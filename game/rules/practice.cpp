#include "game/rules/practice.h"

#include <ctime>
#include <unordered_map>

#include "common/encoding.h"
#include "game/core/game.h"
#include "game/core/startup.h"
#include "game/rules/practice_schedule.h"

namespace nurariko {
namespace {

void Reweigh(PracticeCard& c) { c.weight = PracticeWeight(c.timesMissed, c.timesRight, c.daysSinceMiss); }

// A chance proportional to each card's weight; `skip` takes no part.
std::size_t PickWeighted(GameState& s, const std::vector<PracticeCard>& cards,
                         std::optional<std::size_t> skip) {
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < cards.size(); ++i)
    if (i != skip) total += cards[i].weight;
  // Weights are at most 243 and the list at most kNigateMaxRows long: the sum fits.
  auto r = std::uint64_t(s.Random(std::int32_t(total)));
  for (std::size_t i = 0; i < cards.size(); ++i) {
    if (i == skip) continue;
    if (r < cards[i].weight) return i;
    r -= cards[i].weight;
  }
  return cards.size() - 1;  // not reached: r < total
}

}  // namespace

std::vector<PracticeCard> WeakCards(const std::vector<NigateEntry>& entries, const IdiomCatalogue& catalogue,
                                    std::int64_t nowUnix) {
  // The first idiom of a text wins, as the game's own lookups do.
  std::unordered_map<std::u16string, std::int32_t> byText;
  for (std::int32_t i = kBuiltinCount + catalogue.AddedCount() - 1; i >= 0; --i)
    byText[catalogue.Jukugo(i)] = i;
  std::vector<PracticeCard> cards;
  for (const auto& e : entries) {
    if (e.timesMissed == 0) continue;
    const auto found = byText.find(Utf8ToUtf16(e.idiom));
    if (found == byText.end()) continue;
    PracticeCard c{found->second, e.timesMissed, e.timesRight, DaysSince(e.lastMissed, nowUnix), 0};
    Reweigh(c);
    cards.push_back(c);
  }
  return cards;
}

void OpenPracticeDeck(Game& g) {
  g.s.practice.active = true;
  const auto list = ReadNigateFile(UserFile(g, kNigateFileName));
  g.s.practice.cards = WeakCards(list ? list->entries : std::vector<NigateEntry>{}, g.s.catalogue,
                                 std::int64_t(std::time(nullptr)));
}

bool DrawPracticePair(GameState& s) {
  const auto& cards = s.practice.cards;
  if (!s.practice.active || cards.size() < 2) return false;
  const std::size_t first = PickWeighted(s, cards, std::nullopt);
  const std::size_t second = PickWeighted(s, cards, first);
  for (int k = 0; k < 2; ++k) {
    const std::int32_t index = cards[k == 0 ? first : second].index;
    s.question.RoundIdioms[std::size_t(k)] = RoundIdiom{s.catalogue.Jukugo(index), index};
  }
  return true;
}

void NotePracticeResult(PracticeState& p, std::int32_t index, bool right) {
  for (auto& c : p.cards) {
    if (c.index != index) continue;
    if (right) {
      ++c.timesRight;
    } else {
      ++c.timesMissed;
      c.daysSinceMiss = 0;
    }
    Reweigh(c);
  }
}

std::string PracticePromptNote(const PracticeState& p) {
  if (p.cards.size() < 2) return "間違えた熟語が2つ未満のため、すべての熟語から出題します。";
  return "練習：間違えたことのある熟語 " + std::to_string(p.cards.size()) + " 個から出題します。";
}

}  // namespace nurariko
