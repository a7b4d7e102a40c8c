/*
 * Finds where a meaning would give its idiom away or wrap badly on the hint lines. MeaningFaults
 * runs the content checks on the whole text, then the layout checks on the lines from CutMeaning.
 * The number check looks up the meaning's digit runs among the values of the idiom's numerals; the
 * reading check searches the meaning for pieces of the reading.
 */
#include "idioms/hint_rules.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string_view>

namespace nurariko {
namespace {

// Kinsoku: what may not open a line of Japanese text.
constexpr std::u16string_view kNoLineStart =
    u"、。，．・：；？！」』）］｝〕〉》】ー々ゝゞ"
    u"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ";

std::optional<std::int64_t> NumeralValue(char16_t c) {
  constexpr std::u16string_view kDigits = u"〇一二三四五六七八九";
  if (const auto d = kDigits.find(c); d != std::u16string_view::npos) return std::int64_t(d);
  if (c == u'零') return 0;
  if (c == u'十') return 10;
  if (c == u'百') return 100;
  if (c == u'千') return 1000;
  if (c == u'万') return 10000;
  return std::nullopt;
}

// 四十 -> 40, 八十八 -> 88, 三千 -> 3000; plain digit strings as 八九 -> 89.
std::int64_t RunValue(std::u16string_view run) {
  // digits holds plain digits not yet scaled, part the sum since the last 万, total what 万 has
  // closed. For 二万三千, 万 turns 2 into 20000, 千 turns 3 into 3000, and the sum is 23000. A unit with
  // no digit before it counts once, so 十 alone is 10.
  std::int64_t total = 0, part = 0, digits = 0;
  for (char16_t c : run) {
    // The run must hold numerals only; anything else would dereference an empty optional.
    const std::int64_t v = *NumeralValue(c);
    if (v == 10000) {
      const std::int64_t before = total + part + digits;
      total = (before == 0 ? 1 : before) * v;
      part = digits = 0;
    } else if (v >= 10) {
      part += (digits == 0 ? 1 : digits) * v;
      digits = 0;
    } else {
      digits = digits * 10 + v;
    }
  }
  return total + part + digits;
}

// Collects each numeral's own value and each run's: 四十不惑 gives 4, 10 and 40.
std::set<std::int64_t> IdiomNumbers(const std::u16string& jukugo) {
  std::set<std::int64_t> numbers;
  std::size_t start = 0;
  // The extra step at i == size closes a run that ends the idiom.
  for (std::size_t i = 0; i <= jukugo.size(); ++i) {
    const bool numeral = i < jukugo.size() && NumeralValue(jukugo[i]);
    if (numeral) {
      numbers.insert(*NumeralValue(jukugo[i]));
      continue;
    }
    if (i > start) numbers.insert(RunValue(std::u16string_view(jukugo).substr(start, i - start)));
    start = i + 1;
  }
  return numbers;
}

int DigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'０' && c <= u'９') return c - u'０';
  return -1;
}

bool SpellsNumber(const Idiom& idiom) {
  const std::set<std::int64_t> numbers = IdiomNumbers(idiom.Jukugo);
  const std::u16string& imi = idiom.Imi;
  for (std::size_t i = 0; i < imi.size();) {
    if (DigitValue(imi[i]) < 0) {
      ++i;
      continue;
    }
    std::int64_t value = 0;
    // Longer runs than any idiom's number cannot match; stop before overflow.
    for (; i < imi.size() && DigitValue(imi[i]) >= 0; ++i)
      if (value < 1000000000) value = value * 10 + DigitValue(imi[i]);
    // The whole digit run is compared, so 140 does not match 40.
    if (numbers.contains(value)) return true;
  }
  return false;
}

// Both kana blocks share one order, so a fixed offset converts; ー lies outside the range and
// stays.
std::u16string AsHiragana(std::u16string text) {
  for (char16_t& c : text)
    if (c >= u'ァ' && c <= u'ヶ') c = char16_t(c - (u'ァ' - u'ぁ'));
  return text;
}

bool SpellsReading(const Idiom& idiom) {
  const std::u16string& yomi = idiom.Yomi;
  const std::u16string imi = AsHiragana(idiom.Imi);
  const auto shows = [&imi](std::u16string_view part) { return imi.find(part) != std::u16string::npos; };
  constexpr std::size_t kRun = 4, kEnd = 3;
  for (std::size_t i = 0; i + kRun <= yomi.size(); ++i)
    if (shows(std::u16string_view(yomi).substr(i, kRun))) return true;
  // A reading of three kana or fewer is too short to be looked for at all.
  if (yomi.size() > kEnd) {
    if (shows(std::u16string_view(yomi).substr(0, kEnd))) return true;
    if (shows(std::u16string_view(yomi).substr(yomi.size() - kEnd))) return true;
  }
  return false;
}

}  // namespace

std::array<std::u16string, kMeaningLines> CutMeaning(const std::u16string& imi) {
  std::array<std::u16string, kMeaningLines> lines;
  for (std::size_t j = 0; j < kMeaningLines; ++j) {
    const std::size_t from = kMeaningLineLength * j;
    // substr throws when from lies past the end, so a short meaning has to stop here.
    if (from >= imi.size()) break;
    lines[j] = imi.substr(from, j + 1 < kMeaningLines ? kMeaningLineLength : std::u16string::npos);
  }
  return lines;
}

std::vector<MeaningFault> MeaningFaults(const Idiom& idiom) {
  std::vector<MeaningFault> faults;
  if (SpellsNumber(idiom)) faults.push_back(MeaningFault::DigitSpellsNumber);
  if (SpellsReading(idiom)) faults.push_back(MeaningFault::KanaSpellsReading);
  const auto lines = CutMeaning(idiom.Imi);
  // Lines fill from the top, so the non-empty ones are exactly the first used ones and front()
  // below has a character to read.
  const auto used =
      std::size_t(std::count_if(lines.begin(), lines.end(), [](const auto& l) { return !l.empty(); }));
  for (std::size_t j = 1; j < used; ++j) {
    if (kNoLineStart.find(lines[j].front()) != std::u16string_view::npos) {
      faults.push_back(MeaningFault::LineStartsBadly);
      break;
    }
  }
  // Counts UTF-16 units: a meaning of 14 wraps as 13 and 1 and is reported.
  if (used > 1 && lines[used - 1].size() == 1) faults.push_back(MeaningFault::LastLineOneCharacter);
  return faults;
}

}  // namespace nurariko
