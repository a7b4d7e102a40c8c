#include "common/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <random>

#include "common/ascii_case.h"
#include "common/player_files.h"

namespace nurariko {

namespace {

constexpr std::string_view kMarker = ".tmp-";
constexpr std::size_t kSuffixLength = 6;
constexpr std::string_view kSuffixLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// Enough tries that only a folder that refuses every new name gives up.
constexpr int kAttempts = 100;
constexpr auto kStaleAge = std::chrono::hours(24);

// The player's files the programs replace in the player's folder; the
// settings file may be spelled in any letter case.

bool IsAlphanumeric(char c) { return kSuffixLetters.find(c) != std::string_view::npos; }

bool IsPlayerFileName(std::string_view name) {
  return EqualNoCase(name, kSettingsFileName) ||
         std::find(std::begin(kReplacedPlayerFiles), std::end(kReplacedPlayerFiles), name) !=
             std::end(kReplacedPlayerFiles);
}

bool OlderThanADay(const struct stat& st) {
  const auto now = std::chrono::system_clock::now();
  const auto modified = std::chrono::system_clock::from_time_t(st.st_mtime);
  return now - modified > kStaleAge;
}

}  // namespace

std::string RandomTemporarySuffix() {
  // Seeded per process from the system's entropy, so that a new process with
  // a recycled id draws other names than the one that left a file behind;
  // seeded again in a forked child, which would otherwise draw its parent's
  // names and walk through the leftovers of every sibling killed before it.
  thread_local std::mt19937_64 generator;
  thread_local pid_t seededIn = 0;
  if (seededIn != ::getpid()) {
    generator.seed(std::random_device{}());
    seededIn = ::getpid();
  }
  std::uniform_int_distribution<std::size_t> pick(0, kSuffixLetters.size() - 1);
  std::string suffix(kSuffixLength, ' ');
  for (char& c : suffix) c = kSuffixLetters[pick(generator)];
  return suffix;
}

int CreateTemporaryFile(const std::string& path, std::string& name,
                        const std::function<std::string()>& nextSuffix) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    name = path + std::string(kMarker) + nextSuffix();
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

bool IsTemporaryName(std::string_view fileName) {
  if (fileName.size() < kMarker.size() + kSuffixLength) return false;
  const std::string_view suffix = fileName.substr(fileName.size() - kSuffixLength);
  const std::string_view rest = fileName.substr(0, fileName.size() - kSuffixLength);
  return rest.ends_with(kMarker) && std::all_of(suffix.begin(), suffix.end(), IsAlphanumeric) &&
         IsPlayerFileName(rest.substr(0, rest.size() - kMarker.size()));
}

void RemoveStaleTemporaries(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const std::string base = folder.ends_with('/') ? folder : folder + "/";
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsTemporaryName(entry->d_name)) continue;
    const std::string path = base + entry->d_name;
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && OlderThanADay(st)) ::unlink(path.c_str());
  }
  ::closedir(dir);
}

}  // namespace nurariko
