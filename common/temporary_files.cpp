#include "common/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <random>

namespace nurariko {

namespace {

constexpr std::string_view kMarker = ".tmp-";
constexpr std::size_t kSuffixLength = 6;
constexpr std::string_view kSuffixLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// Enough tries that only a folder that refuses every new name gives up.
constexpr int kAttempts = 100;
constexpr auto kStaleAge = std::chrono::hours(24);

bool IsAlphanumeric(char c) { return kSuffixLetters.find(c) != std::string_view::npos; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "<pid>-<count>", the names of earlier versions.
bool IsProcessCountSuffix(std::string_view s) {
  const auto dash = s.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 == s.size()) return false;
  return std::all_of(s.begin(), s.begin() + std::ptrdiff_t(dash), IsDigit) &&
         std::all_of(s.begin() + std::ptrdiff_t(dash) + 1, s.end(), IsDigit);
}

bool OlderThanADay(const struct stat& st) {
  const auto now = std::chrono::system_clock::now();
  const auto modified = std::chrono::system_clock::from_time_t(st.st_mtime);
  return now - modified > kStaleAge;
}

}  // namespace

std::string RandomTemporarySuffix() {
  // Seeded per process from the system's entropy, so that a new process with
  // a recycled id draws other names than the one that left a file behind.
  thread_local std::mt19937_64 generator{std::random_device{}()};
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
  const auto marker = fileName.rfind(kMarker);
  if (marker == std::string_view::npos || marker == 0) return false;
  const std::string_view suffix = fileName.substr(marker + kMarker.size());
  if (suffix.size() == kSuffixLength && std::all_of(suffix.begin(), suffix.end(), IsAlphanumeric))
    return true;
  return IsProcessCountSuffix(suffix);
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
