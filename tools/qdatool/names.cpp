/*
 * Converts entry names between UTF-8 and the archive's code page 932. Names going in are first
 * checked to be UTF-8, because ToCp932 relies on lead bytes to cut the text into characters;
 * TypedNameToArchive also resolves backslash escapes, while FileNameToArchive takes a backslash
 * literally. PrintableName goes the other way and escapes what CharacterToUtf8 cannot turn back
 * into the same bytes.
 */
#include "tools/qdatool/names.h"

#include <cstdio>
#include <stdexcept>

#include "common/encoding.h"
#include "game/archive/qda.h"

namespace nurariko::qdatool {
namespace {

// Counts on valid UTF-8, where a lead byte is never 0x80 to 0xBF; 0xE3 gives 3, for example.
std::size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

// UTF-8 text, one character at a time: the converter puts '?' for a
// character it cannot write, which a name must not silently become.
std::string ToCp932(std::string_view utf8, std::string_view whole) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t length = Utf8Length(static_cast<unsigned char>(utf8[i]));
    const std::string_view character = utf8.substr(i, length);
    const std::string converted = length == 1 ? std::string(character) : Utf8ToCp932(character);
    if (converted == "?") {
      throw std::runtime_error("name '" + std::string(whole) + "': the character '" + std::string(character) +
                               "' cannot be stored in an archive (it has no Shift-JIS form)");
    }
    out += converted;
    i += length;
  }
  return out;
}

std::string Escaped(unsigned char byte) {
  char text[5];
  std::snprintf(text, sizeof text, "\\x%02X", byte);
  return text;
}

void RequireUtf8(std::string_view name) {
  if (IsValidUtf8(name)) return;
  std::string shown;
  for (char c : name) shown += static_cast<unsigned char>(c) < 0x80 ? std::string(1, c) : Escaped(c);
  throw std::runtime_error("name '" + shown + "' is not UTF-8 text");
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The byte an escape at `at` (a backslash) stands for; `at` moves past it.
char Unescape(std::string_view typed, std::size_t& at) {
  if (typed.substr(at, 2) == "\\\\") {
    at += 2;
    return '\\';
  }
  // Both digits must be there: \x8F gives 8 * 16 + 15 = 143, while \x8 at the end of the name is
  // refused.
  if (typed.substr(at, 2) == "\\x" && at + 4 <= typed.size()) {
    const int high = HexDigit(typed[at + 2]);
    const int low = HexDigit(typed[at + 3]);
    if (high >= 0 && low >= 0) {
      at += 4;
      return static_cast<char>(high * 16 + low);
    }
  }
  throw std::runtime_error("name '" + std::string(typed) +
                           "': a backslash starts \\xHH (one byte) or \\\\ (a backslash)");
}

// The UTF-8 form of one stored character, or "" when it has none that
// converts back to the very same bytes.
std::string CharacterToUtf8(std::string_view cp932) {
  const std::string utf8 = Cp932ToUtf8(cp932);
  // U+FFFD marks bytes that have no character; the trip back catches characters that code page 932
  // holds at two codes, since just one of the codes comes back.
  if (utf8.find("\xEF\xBF\xBD") != std::string::npos || Utf8ToCp932(utf8) != cp932) return "";
  return utf8;
}

}  // namespace

std::string TypedNameToArchive(std::string_view typed) {
  RequireUtf8(typed);
  std::string out;
  std::size_t textStart = 0;
  for (std::size_t at = 0; at < typed.size();) {
    // A byte scan is enough here: in UTF-8 a backslash byte is never part of a longer character.
    if (typed[at] != '\\') {
      ++at;
      continue;
    }
    out += ToCp932(typed.substr(textStart, at - textStart), typed);
    // The unescaped byte joins the name unconverted, so an escape can store a byte that is no
    // character.
    out += Unescape(typed, at);
    textStart = at;
  }
  return out + ToCp932(typed.substr(textStart), typed);
}

std::string FileNameToArchive(std::string_view fileName) {
  RequireUtf8(fileName);
  return ToCp932(fileName, fileName);
}

std::string PrintableName(std::string_view stored) {
  std::string out;
  for (std::size_t at = 0; at < stored.size();) {
    const auto byte = static_cast<unsigned char>(stored[at]);
    if (byte == '\\') {
      out += "\\\\";
      ++at;
    } else if (byte < 0x80) {
      out += byte >= 0x20 && byte != 0x7F ? std::string(1, static_cast<char>(byte)) : Escaped(byte);
      ++at;
    } else {
      // A pair is taken whole because its second byte may be 0x5C, as in 0x95 0x5C, and would
      // otherwise print as a backslash.
      const std::size_t length = IsShiftJisLeadByte(byte) && at + 1 < stored.size() ? 2 : 1;
      const std::string utf8 = CharacterToUtf8(stored.substr(at, length));
      out += utf8.empty() ? Escaped(byte) : utf8;
      // When a pair has no UTF-8 form, its lead byte alone is escaped and the next byte is judged
      // afresh.
      at += utf8.empty() ? 1 : length;
    }
  }
  return out;
}

}  // namespace nurariko::qdatool
