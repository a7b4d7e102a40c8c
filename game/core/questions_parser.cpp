// The additional-questions text: fifteen free lines, then groups of three
// (idiom, meaning, reading) at fixed positions.
#include <string>
#include <vector>

#include "common/encoding.h"
#include "game/core/questions_file.h"

namespace nurariko {

namespace {

// Lines the game never reads: room for instructions to the player.
constexpr std::size_t kFreeLines = 15;
constexpr std::size_t kGroupLines = 3;

// Lines end at CR LF, LF or a lone CR; a last line without an end counts,
// and a line end at the very end opens no further line.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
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
  const std::vector<std::string_view> lines = SplitLines(text);

  std::vector<Idiom> added;
  if (lines.size() < kFreeLines + kGroupLines) return added;
  // An incomplete last group is dropped; the others keep their fixed positions.
  const std::size_t groups = (lines.size() - kFreeLines) / kGroupLines;
  for (std::size_t k = 0; k < groups; ++k) {
    const std::size_t first = kFreeLines + k * kGroupLines;
    Idiom idiom{Utf8ToUtf16(lines[first]), Utf8ToUtf16(lines[first + 2]), Utf8ToUtf16(lines[first + 1])};
    if (Accepted(idiom)) added.push_back(std::move(idiom));
  }
  return added;
}

}  // namespace nurariko
