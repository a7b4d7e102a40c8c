// One four-character idiom with its reading and meaning, as the catalogue
// holds it and the questions file spells it.
#pragma once

#include <cstddef>
#include <string>

namespace nurariko {

// The game shows a meaning on three hint lines of 13 UTF-16 units each; the
// study book warns of a meaning longer than that.
inline constexpr std::size_t kMeaningLines = 3;
inline constexpr std::size_t kMeaningLineLength = 13;
inline constexpr std::size_t kMeaningShown = kMeaningLines * kMeaningLineLength;

struct Idiom {
  std::u16string Jukugo, Yomi, Imi;
};

}  // namespace nurariko
