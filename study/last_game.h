// The idioms missed in the last game the learning record knows (practice
// games count): the same list the game's result screens show with Tab.
#pragma once

#include <optional>
#include <set>
#include <string>

namespace nurariko {

// Every idiom of the last game answered other than right; nothing when the
// record holds no game (or cannot be read).
std::optional<std::set<std::string>> LastGameMisses(const std::string& userDataDir);

}  // namespace nurariko
