// Changing nigate.tsv on disk: the game's writer thread, a second game and
// the study book all rewrite it through here, one at a time under its lock,
// each from the file as it is at that moment.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "common/nigate_list.h"

namespace nurariko {

// Lines of nigate.tsv that are no rows are moved, byte for byte and one per
// line, to the end of this file beside it.
inline constexpr const char* kNigateSetAsideSuffix = ".bad";

// Under the lock of `path`: reads the list as it is now, appends the lines
// that are no rows to path + kNigateSetAsideSuffix, lets `change` alter the
// rows, keeps the list within its caps and replaces the file. Returns how
// many lines were set aside. A file that cannot be read (too large, not a
// regular file, no permission) is never replaced: that, and any failure to
// write, throws std::system_error naming the file, and the file stays as it was.
std::size_t UpdateNigateFile(const std::string& path,
                             const std::function<void(std::vector<NigateEntry>&)>& change);

// Lines set aside so far, in path + kNigateSetAsideSuffix.
std::size_t CountSetAsideLines(const std::string& path);

}  // namespace nurariko
