#include "common/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "common/ascii_case.h"
#include "common/file_error.h"
#include "common/player_files.h"
#include "common/questions_template.h"
#include "common/temporary_files.h"

namespace nurariko {

namespace {

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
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

// Where a write to `path` lands: the path itself, or the file a symbolic link
// names, so that a player's link into a synced folder stays a link. A link is
// followed only by the folder's owner: a run of another user (root in the
// player's copy) would otherwise write, with its own rights, wherever the
// player's link points. A file the player protected (owner read or write bit
// off: the mode, not access(), so that root respects it too), a folder its
// owner made read-only, or what is no plain file is theirs to keep.
std::string WriteTarget(const std::string& path) {
  struct stat folder;
  if (::stat(FolderOfPath(path).c_str(), &folder) != 0) ThrowFileError(FileAction::Write, path, errno);
  if (FolderMadeReadOnly(folder)) ThrowFileError(FileAction::Write, path, FileRefusal::FolderReadOnly);
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return path;
    ThrowFileError(FileAction::Write, path, errno);
  }
  std::string target = path;
  if (S_ISLNK(st.st_mode)) {
    if (folder.st_uid != ::geteuid())
      ThrowFileError(FileAction::Write, path, FileRefusal::LinkInAnotherUsersFolder);
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) ThrowFileError(FileAction::Write, path, errno);  // a link to nothing is kept as it is
    target = real;
    std::free(real);
    struct stat targetFolder;
    if (::stat(FolderOfPath(target).c_str(), &targetFolder) != 0)
      ThrowFileError(FileAction::Write, path, errno);
    if (FolderMadeReadOnly(targetFolder))
      ThrowFileError(FileAction::Write, path, FileRefusal::FolderReadOnly);
  }
  if (::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    ThrowFileError(FileAction::Write, path, FileRefusal::NotRegularFile);
  if ((st.st_mode & S_IRUSR) == 0 || (st.st_mode & S_IWUSR) == 0)
    ThrowFileError(FileAction::Write, path, FileRefusal::Protected);
  if (::access(target.c_str(), R_OK | W_OK) != 0) ThrowFileError(FileAction::Write, path, errno);
  return target;
}

// The new file takes the old one's owner, group and permissions, so that the
// player's next run, whoever ran this one, can still write it.
void TakeOverAttributes(int fd, const std::string& target) {
  struct stat old;
  if (::stat(target.c_str(), &old) != 0) {
    AdoptFolderOwner(fd, target);
    return;
  }
  if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
    // Only root may give a file away; anyone else keeps at most the group.
    [[maybe_unused]] const int ignored = ::fchown(fd, old.st_uid, old.st_gid);
  }
  ::fchmod(fd, old.st_mode & 07777);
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

// A build tree or a copy the player unpacked keeps the player's files beside
// the program; an installed copy never does, so that nothing of the player's
// lands in (or is left behind by) the system's folders.
bool PlayerFilesBesideProgram(const std::string& appDir) {
  if (FileExists(WithSlash(appDir) + kPortableMarker)) return true;
  // Root owns every installed copy, so ownership tells nothing for root.
  struct stat st;
  const std::string data = WithSlash(appDir) + "data";
  return ::getuid() != 0 && ::stat(data.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

}  // namespace

std::string FolderOfPath(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool FolderMadeReadOnly(const struct stat& folder) { return (folder.st_mode & S_IWUSR) == 0; }

std::string AppDir() {
  std::string buffer(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (n <= 0 || std::size_t(n) >= buffer.size()) return "./";
  buffer.resize(std::size_t(n));
  return WithSlash(FolderOfPath(buffer));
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

bool SomethingExistsAt(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

std::string SettingsFilePath(const std::string& userDataDir) {
  // A copy brought over from elsewhere may spell the name differently; every
  // reader and the settings program must agree on the one file they use.
  if (auto existing = FindFileNoCase(userDataDir, kSettingsFileName)) return *existing;
  return WithSlash(userDataDir) + kSettingsFileName;
}

int OpenRegularFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st;
  const int error = ::fstat(fd, &st) != 0 ? errno
                    : S_ISREG(st.st_mode) ? 0
                    : S_ISDIR(st.st_mode) ? EISDIR
                                          : EINVAL;
  if (error != 0) {
    ::close(fd);
    errno = error;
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

std::optional<std::string> ReadWholeFile(const std::string& path) {
  return ReadUpTo(path, std::numeric_limits<std::size_t>::max(), false);
}

std::optional<std::string> ReadFileBounded(const std::string& path, std::size_t maxBytes) {
  return ReadUpTo(path, maxBytes, true);
}

int ReadFailure(const std::string& path, std::size_t maxBytes) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && std::uint64_t(st.st_size) > maxBytes)
    return EFBIG;
  const int fd = OpenRegularFile(path);
  if (fd < 0) return errno;
  ::close(fd);
  return EIO;  // it opens, so the read itself failed
}

std::optional<std::string> ReadFilePrefix(const std::string& path, std::size_t maxBytes) {
  return ReadUpTo(path, maxBytes, false);
}

void AdoptFolderOwner(int fd, const std::string& path) {
  struct stat st;
  if (::geteuid() != 0 || ::stat(FolderOfPath(path).c_str(), &st) != 0 || st.st_uid == 0) return;
  // Best effort: a file system without owners refuses, and the file stays root's.
  [[maybe_unused]] const int ignored = ::fchown(fd, st.st_uid, st.st_gid);
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  const std::string target = WriteTarget(path);
  std::string temporary;
  const int fd = CreateTemporaryFile(target, temporary);
  if (fd < 0) ThrowFileError(FileAction::Write, path, errno);
  TakeOverAttributes(fd, target);

  const auto fail = [&](int error) {
    ::close(fd);
    ::unlink(temporary.c_str());
    ThrowFileError(FileAction::Write, path, error);
  };
  if (!WriteAll(fd, bytes)) fail(errno);
  if (::fsync(fd) != 0) fail(errno);
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    ThrowFileError(FileAction::Write, path, error);
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    ThrowFileError(FileAction::Write, path, error);
  }
  // The rename itself must reach the disk, or a crash could bring back the old file.
  const int folder = ::open(FolderOfPath(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

std::string UserDataDir(const std::string& appDir) {
  const std::string beside = WithSlash(appDir) + "data/";
  if (PlayerFilesBesideProgram(appDir) && ::access(beside.c_str(), W_OK) == 0) return beside;

  const std::string own = FallbackDataDir();
  if (FolderExists(own) || !MakeFolders(own)) return own;
  // A fresh folder gets the instructions file the player adds idioms to.
  const std::string questions = own + kQuestionsFileName;
  if (!SomethingExistsAt(questions)) {
    try {
      WriteFileAtomically(questions, kQuestionsFileTemplate);
    } catch (const std::runtime_error&) {
      // Only a convenience: the game reads no file as no added idioms.
    }
  }
  return own;
}

}  // namespace nurariko
