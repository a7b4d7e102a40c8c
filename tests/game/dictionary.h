// The Debian dictionaries the content tests read (scripts/setup.sh installs
// them): kanjidic for each kanji's school grade, edict for readings and
// English glosses. Both are EUC-JP.
#pragma once

#include <iconv.h>

#include <cerrno>
#include <cstddef>
#include <optional>
#include <string>

#include "common/files.h"

namespace nurariko::testing {

inline constexpr const char* kKanjidic = "/usr/share/edict/kanjidic";
inline constexpr const char* kEdict = "/usr/share/edict/edict";

inline std::optional<std::string> ReadEucJp(const char* path) {
  const auto bytes = ReadWholeFile(path);
  if (!bytes) return std::nullopt;
  iconv_t cd = iconv_open("UTF-8", "EUC-JP");
  if (cd == iconv_t(-1)) return std::nullopt;
  std::string out(bytes->size() * 2, '\0');
  char* in = const_cast<char*>(bytes->data());
  std::size_t inLeft = bytes->size();
  char* to = out.data();
  std::size_t outLeft = out.size();
  while (inLeft > 0 && iconv(cd, &in, &inLeft, &to, &outLeft) == std::size_t(-1)) {
    // A byte the converter cannot take is skipped, with the rest of its line
    // still read: the dictionaries hold a few.
    if (errno != EILSEQ && errno != EINVAL) break;
    ++in, --inLeft;
  }
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  return out;
}

// A dictionary field without its markers in parentheses: "(n) (yoji) x" -> " x".
inline std::string WithoutParentheses(std::string_view s) {
  std::string t;
  for (int depth = 0; char c : s) {
    if (c == '(')
      ++depth;
    else if (c == ')')
      --depth;
    else if (depth == 0)
      t += c;
  }
  return t;
}

}  // namespace nurariko::testing
