// Letter case of ASCII names (section and key names, file names): other
// bytes, UTF-8 included, compare as they are.
#pragma once

#include <algorithm>
#include <string_view>

namespace nurariko {

inline char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

inline bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

}  // namespace nurariko
