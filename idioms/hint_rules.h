// How the game cuts a meaning into its hint lines, and what a meaning must
// not do there: give its idiom away, or break a line where no reader would.
// The content tests hold every shipped meaning to these rules; the study
// book's editor warns about the player's own.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "idioms/idiom.h"

namespace nurariko {

// The hint lines of a meaning, top to bottom: 13 units each, the last one
// taking all of the rest however long; lines past the end are empty.
std::array<std::u16string, kMeaningLines> CutMeaning(const std::u16string& imi);

enum class MeaningFault {
  // A half- or full-width number that one of the idiom's numerals (or a run
  // of them, as 四十 for 40) stands for: ４０歳 for 四十不惑.
  DigitSpellsNumber,
  // Kana that spell the reading: four in a row of it anywhere, or its first
  // or last three or more (one half's reading: めちゃくちゃ for 無茶苦茶).
  // Katakana count as the hiragana they sound like.
  KanaSpellsReading,
  // A line after the first opens with 、。」） and their kin, a small kana,
  // ー or 々, which Japanese never puts at the head of a line.
  LineStartsBadly,
  // The meaning runs onto a last line of a single character.
  LastLineOneCharacter,
};

// The faults of a meaning, each once, in the order above.
std::vector<MeaningFault> MeaningFaults(const Idiom& idiom);

}  // namespace nurariko
