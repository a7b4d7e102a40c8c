/*
 * Checks candidate paths, in one folder or along PATH, and returns the first executable one
 * without starting it.
 */
#include "common/sibling_program.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace nurariko {
namespace {

bool IsExecutableFile(const std::string& path) {
  // stat follows symbolic links, so a linked program counts; folders can carry the execute bit
  // too, hence S_ISREG.
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::optional<std::string> ProgramBeside(const std::string& appDir,
                                         std::initializer_list<const char*> names) {
  // A bare name would otherwise be looked up in the current folder.
  if (appDir.empty()) return std::nullopt;
  for (const char* name : names)
    if (IsExecutableFile(appDir + name)) return appDir + name;
  return std::nullopt;
}

std::optional<std::string> ProgramOnPath(const char* name) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    const auto colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    // "/a:/b" gives "/a", then "/b"; with no colon left, rest becomes empty and the loop ends.
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    // An empty entry would mean the current folder: never a place to start programs from.
    if (dir.empty() || dir.front() != '/') continue;
    const std::string candidate = std::string(dir) + "/" + name;
    if (IsExecutableFile(candidate)) return candidate;
  }
  return std::nullopt;
}

}  // namespace nurariko
