// Finding the other programs of the game: beside the running one (a build
// folder, a portable copy or the installed commands' folder), or on PATH.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>

namespace nurariko {

// The first of `names` that is an executable regular file in `appDir`
// (trailing '/'): list the build's name and the installed command's.
std::optional<std::string> ProgramBeside(const std::string& appDir, std::initializer_list<const char*> names);
// The installed command `name` in a folder of PATH.
std::optional<std::string> ProgramOnPath(const char* name);

}  // namespace nurariko
