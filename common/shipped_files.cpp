#include "common/shipped_files.h"

#include <filesystem>

#include "common/files.h"

// Paths from the installed programs' folder, set by the build (cmake/Layout.cmake).
#ifndef NURARIKO_INSTALLED_DATA_FROM_BIN
#define NURARIKO_INSTALLED_DATA_FROM_BIN "../share/games/nurariko/"
#endif
#ifndef NURARIKO_INSTALLED_DOC_FROM_BIN
#define NURARIKO_INSTALLED_DOC_FROM_BIN "../share/doc/nurariko/"
#endif

namespace nurariko {

namespace {

// "/usr/games/../share/x/" read as "/usr/share/x/", for the messages and the link.
std::string Installed(const std::string& appDir, const char* fromBin) {
  return std::filesystem::path(appDir + fromBin).lexically_normal().string();
}

}  // namespace

std::string ShippedDataDir(const std::string& appDir) {
  const std::string beside = appDir + "data/";
  if (FileExists(beside + "data.qda")) return beside;
  const std::string installed = Installed(appDir, NURARIKO_INSTALLED_DATA_FROM_BIN);
  if (FileExists(installed + "data.qda")) return installed;
  return beside;
}

std::string ReadmePath(const std::string& appDir) {
  const std::string beside = appDir + "README.md";
  if (FileExists(beside)) return beside;
  const std::string installed = Installed(appDir, NURARIKO_INSTALLED_DOC_FROM_BIN) + "README.md";
  return FileExists(installed) ? installed : beside;
}

}  // namespace nurariko
