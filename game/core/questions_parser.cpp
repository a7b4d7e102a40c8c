// The additional-questions text: fifteen free lines, then groups of three
// (idiom, meaning, reading) at fixed positions.
#include <array>
#include <string>
#include <vector>

#include "common/encoding.h"
#include "game/core/questions_file.h"

namespace nurariko {

namespace {

// Lines the game never reads: room for instructions to the player.
constexpr std::size_t kFreeLines = 15;
constexpr std::size_t kGroupLines = 3;

// Calls `take` with every line in order. Lines end at CR LF, LF or a lone
// CR; a last line without an end counts, and a line end at the very end
// opens no further line. Nothing is kept: memory follows what `take` keeps.
template <typename Take>
void ForEachLine(std::string_view text, Take take) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    take(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) take(text.substr(start));
}

// A meaning or reading must say something: empty, " " and "　" say nothing.
bool HasContent(const std::u16string& line) { return !line.empty() && line != u" " && line != u"\u3000"; }

bool Accepted(const Idiom& idiom) {
  return idiom.Jukugo.size() == 4 && HasContent(idiom.Imi) && HasContent(idiom.Yomi);
}

}  // namespace

std::vector<Idiom> ParseAdditionalQuestions(std::string_view bytes) {
  // The text ends at the first NUL: neither encoding uses a zero byte inside a character.
  bytes = bytes.substr(0, bytes.find('\0'));
  const std::string text = DecodeTextFile(bytes);

  // Groups sit at the fixed positions 15, 18, 21 ...; a group is judged when
  // its third line arrives, so an incomplete last group is dropped.
  std::vector<Idiom> added;
  std::array<std::string_view, kGroupLines> group;
  std::size_t line = 0;
  ForEachLine(text, [&](std::string_view content) {
    if (line++ < kFreeLines) return;
    const std::size_t place = (line - 1 - kFreeLines) % kGroupLines;
    group[place] = content;
    if (place + 1 < kGroupLines) return;
    Idiom idiom{Utf8ToUtf16(group[0]), Utf8ToUtf16(group[2]), Utf8ToUtf16(group[1])};
    if (Accepted(idiom)) added.push_back(std::move(idiom));
  });
  return added;
}

}  // namespace nurariko
