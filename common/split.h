// Splitting text at a separator, for line and field parsers.
#pragma once

#include <string_view>
#include <vector>

namespace nurariko {

// The pieces between separators, empty ones included: "a\t\tb" gives
// "a", "", "b", and a text without the separator is one piece.
inline std::vector<std::string_view> SplitOn(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(separator, start)) != std::string_view::npos; start = end + 1)
    pieces.push_back(text.substr(start, end - start));
  pieces.push_back(text.substr(start));
  return pieces;
}

}  // namespace nurariko
