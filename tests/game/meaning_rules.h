// The quiz's rules on meanings, shared by the tests of the built-in idioms
// and of the packs: a hint must not spell out its idiom, and no two hints may
// read alike.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace nurariko::testing {

// Numerals such as 一 and 千 are ideographs too; the iteration mark 々 is not.
inline bool IsKanji(char16_t c) { return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF); }

// The distinct kanji of the idiom that its meaning spells out: the balls carry
// the idiom's characters, so a meaning that shows them gives the answer away.
inline std::u16string OwnKanjiIn(const std::u16string& jukugo, const std::u16string& imi) {
  std::u16string shared;
  for (char16_t c : jukugo) {
    const bool shown = IsKanji(c) && imi.find(c) != std::u16string::npos;
    if (shown && shared.find(c) == std::u16string::npos) shared += c;
  }
  return shared;
}

// The character bigrams of a text, sorted, each packed into one number.
inline std::vector<std::uint32_t> Bigrams(const std::u16string& s) {
  std::vector<std::uint32_t> out;
  for (std::size_t i = 0; i + 1 < s.size(); ++i) out.push_back(std::uint32_t(s[i]) << 16 | s[i + 1]);
  std::sort(out.begin(), out.end());
  return out;
}

// Dice coefficient over two texts' bigrams (as multisets): 1 for the same
// text, 0 when no two adjacent characters of one recur in the other.
inline double BigramDice(const std::vector<std::uint32_t>& x, const std::vector<std::uint32_t>& y) {
  if (x.empty() || y.empty()) return x == y ? 1.0 : 0.0;
  std::size_t common = 0;
  for (auto a = x.begin(), b = y.begin(); a != x.end() && b != y.end();) {
    if (*a < *b) {
      ++a;
    } else if (*b < *a) {
      ++b;
    } else {
      ++common, ++a, ++b;
    }
  }
  return 2.0 * double(common) / double(x.size() + y.size());
}

// Two meanings this close read as the same hint. The most alike pair of
// distinct meanings stays well below it (about 0.42).
inline constexpr double kNearCopy = 0.5;

}  // namespace nurariko::testing
