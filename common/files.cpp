#include "common/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "common/questions_template.h"

namespace nurariko {

namespace {

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Carries the error number, so a window can say in its own words what went wrong.
[[noreturn]] void ThrowFileError(const std::string& what, const std::string& path, int error) {
  throw std::system_error(error, std::generic_category(), what + " " + path);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(std::size_t(n));
  }
  return true;
}

// A name no other writer uses at the same moment: pid plus a per-process count.
std::string TemporaryNameFor(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

bool MakeFolders(const std::string& folder) {
  std::string partial;
  std::size_t pos = 0;
  while (pos != std::string::npos) {
    pos = folder.find('/', pos + 1);
    partial = folder.substr(0, pos);
    if (partial.empty()) continue;
    if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  return FolderExists(folder);
}

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/tmp";
}

std::string FallbackDataDir() {
  // An XDG variable that is not an absolute path is to be ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const std::string base = xdg && xdg[0] == '/' ? WithSlash(xdg) : WithSlash(HomeFolder()) + ".local/share/";
  return base + "nurariko/data/";
}

}  // namespace

std::string AppDir() {
  std::string buffer(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (n <= 0 || std::size_t(n) >= buffer.size()) return "./";
  buffer.resize(std::size_t(n));
  return WithSlash(FolderOf(buffer));
}

bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::string> FindFileNoCase(const std::string& folder, std::string_view name) {
  const std::string base = WithSlash(folder);
  const std::string exact = base + std::string(name);
  if (FileExists(exact)) return exact;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return std::nullopt;
  std::optional<std::string> found;
  while (const dirent* entry = ::readdir(dir)) {
    if (EqualNoCase(entry->d_name, name) && FileExists(base + entry->d_name)) {
      found = base + entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(chunk, std::size_t(n));
  }
  ::close(fd);
  return bytes;
}

int OpenRegularFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

namespace {

// Reads at most `limit` bytes; with `wholeFile` a file holding more is refused.
std::optional<std::string> ReadUpTo(const std::string& path, std::size_t limit, bool wholeFile) {
  const int fd = OpenRegularFile(path);
  if (fd < 0) return std::nullopt;
  struct stat st;
  if (::fstat(fd, &st) != 0 || (wholeFile && std::uint64_t(st.st_size) > limit)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string bytes;
  char chunk[65536];
  for (;;) {
    // One byte past the limit is asked for, to notice a file that grew meanwhile.
    const std::size_t room = limit - bytes.size();
    const std::size_t want = std::min(sizeof chunk, wholeFile ? room + 1 : room);
    if (want == 0) break;
    const ssize_t n = ::read(fd, chunk, want);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || (wholeFile && std::size_t(n) > room)) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(chunk, std::size_t(n));
  }
  ::close(fd);
  return bytes;
}

}  // namespace

std::optional<std::string> ReadFileBounded(const std::string& path, std::size_t maxBytes) {
  return ReadUpTo(path, maxBytes, true);
}

std::optional<std::string> ReadFilePrefix(const std::string& path, std::size_t maxBytes) {
  return ReadUpTo(path, maxBytes, false);
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  const std::string temporary = TemporaryNameFor(path);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) ThrowFileError("Cannot write", path, errno);

  // A replaced file keeps its permissions rather than taking the new file's.
  struct stat old;
  if (::stat(path.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);

  const auto fail = [&](int error) {
    ::close(fd);
    ::unlink(temporary.c_str());
    ThrowFileError("Cannot write", path, error);
  };
  if (!WriteAll(fd, bytes)) fail(errno);
  if (::fsync(fd) != 0) fail(errno);
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    ThrowFileError("Cannot write", path, error);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    ThrowFileError("Cannot replace", path, error);
  }
  // The rename itself must reach the disk, or a crash could bring back the old file.
  const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

std::string UserDataDir(const std::string& appDir) {
  const std::string shipped = WithSlash(appDir) + "data/";
  if (::access(shipped.c_str(), W_OK) == 0) return shipped;

  const std::string own = FallbackDataDir();
  if (FolderExists(own) || !MakeFolders(own)) return own;
  // A fresh folder gets the instructions file the player adds idioms to.
  const std::string questions = own + "追加問題.txt";
  if (!FileExists(questions)) {
    try {
      WriteFileAtomically(questions, kQuestionsFileTemplate);
    } catch (const std::runtime_error&) {
      // Only a convenience: the game reads no file as no added idioms.
    }
  }
  return own;
}

}  // namespace nurariko
