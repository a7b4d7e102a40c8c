// Splitting text at a separator, for line and field parsers.
#pragma once

#include <cstddef>
#include <limits>
#include <string_view>
#include <vector>

namespace nurariko {

// The pieces between separators, empty ones included: "a\t\tb" gives
// "a", "", "b", and a text without the separator is one piece. At most
// `maxPieces` are made, the last holding the rest of the text separators and
// all: a row of a known number of fields is split with one piece more than
// it may hold, so that a line of a million tabs costs two pieces, not a
// million.
inline std::vector<std::string_view> SplitOn(
    std::string_view text, char separator, std::size_t maxPieces = std::numeric_limits<std::size_t>::max()) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t end;
       pieces.size() + 1 < maxPieces && (end = text.find(separator, start)) != std::string_view::npos;
       start = end + 1)
    pieces.push_back(text.substr(start, end - start));
  pieces.push_back(text.substr(start));
  return pieces;
}

// Each piece SplitOn would give, in order, without holding them all: for
// the lines of a whole file. The visitor returns false to stop.
template <typename Visit>
void ForEachPiece(std::string_view text, char separator, Visit&& visit) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    if (!visit(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)))
      return;
    if (end == std::string_view::npos) return;
    start = end + 1;
  }
}

}  // namespace nurariko
