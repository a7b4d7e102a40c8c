/*
 * Tries fixed paths for each size in kIconSizes, at most eight in all, and lists no folder.
 */
#include "common/program_icon.h"

#include "common/files.h"

// The icon theme folder from the installed programs' folder, set by the build (cmake/Layout.cmake).
#ifndef NURARIKO_INSTALLED_ICONS_FROM_BIN
#define NURARIKO_INSTALLED_ICONS_FROM_BIN "../share/icons/hicolor/"
#endif

namespace nurariko {

std::vector<std::string> ProgramIconFiles(const std::string& appDir, const std::string& name) {
  std::vector<std::string> found;
  for (int size : kIconSizes) {
    const std::string n = std::to_string(size);
    for (const std::string& path :
         {appDir + "data/icons/" + name + "-" + n + ".png",
          appDir + NURARIKO_INSTALLED_ICONS_FROM_BIN + n + "x" + n + "/apps/" + name + ".png"}) {
      if (FileExists(path)) {
        found.push_back(path);
        // The copy beside the program hides the installed one, so each size appears at most once.
        break;
      }
    }
  }
  return found;
}

std::optional<std::string> LargestProgramIcon(const std::string& appDir, const std::string& name) {
  const auto files = ProgramIconFiles(appDir, name);
  if (files.empty()) return std::nullopt;
  // The last is the largest only because kIconSizes ascends and the search keeps its order.
  return files.back();
}

}  // namespace nurariko
