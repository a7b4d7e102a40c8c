#include "common/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>

#include "common/file_error.h"
#include "common/files.h"

namespace nurariko {
namespace {

constexpr int kOpenFlags = O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK;
constexpr auto kRetryStep = std::chrono::milliseconds(20);
// A lock file that another program keeps replacing under us: give up rather than spin.
constexpr int kReplaceAttempts = 8;
constexpr int kHeldElsewhere = -1;

[[noreturn]] void Refuse(const std::string& name, int error) {
  ThrowFileError(FileAction::Write, name, error);
}

// A regular file with one name, belonging to whoever runs the program or to
// the folder's owner (a root run gives the folder's owner the files it
// makes): anything else may be another file's content under a borrowed name.
bool IsOurLockFile(const struct stat& st, uid_t folderOwner) {
  return S_ISREG(st.st_mode) && st.st_nlink == 1 && (st.st_uid == ::geteuid() || st.st_uid == folderOwner);
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The name is taken away from what it named, which stays as it was.
void RemoveName(const std::string& name) {
  if (::unlink(name.c_str()) != 0 && errno != ENOENT) Refuse(name, errno);
}

// An open lock file of ours under `name`, made when there is none, or
// kHeldElsewhere while a lock file to be replaced is still held.
int OpenLockFile(const std::string& name, uid_t folderOwner) {
  for (int attempt = 0; attempt < kReplaceAttempts; ++attempt) {
    struct stat named;
    if (::lstat(name.c_str(), &named) != 0) {
      if (errno != ENOENT) Refuse(name, errno);
      // Only a file this call made is given to the folder's owner.
      const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | kOpenFlags, 0644);
      if (fd >= 0) {
        AdoptFolderOwner(fd, name);
        return fd;
      }
      if (errno == EEXIST) continue;  // another program made it first
      Refuse(name, errno);
    }
    if (!S_ISREG(named.st_mode)) {
      // A link, a FIFO or a device is never opened: only its name goes.
      RemoveName(name);
      continue;
    }
    const int fd = ::open(name.c_str(), O_RDONLY | kOpenFlags);
    if (fd < 0) {
      if (errno == ENOENT) continue;
      if (errno != EACCES) Refuse(name, errno);
      RemoveName(name);  // unreadable: locking it would hold nothing
      continue;
    }
    struct stat opened;
    if (::fstat(fd, &opened) != 0 || !SameFile(named, opened)) {
      ::close(fd);
      continue;
    }
    if (IsOurLockFile(opened, folderOwner)) return fd;
    // Replaced only while nobody holds it, so that a holder is never left
    // with a lock the next program cannot see.
    const bool unheld = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    const bool removed = unheld && (::unlink(name.c_str()) == 0 || errno == ENOENT);
    const int error = errno;
    ::close(fd);
    if (!unheld) return kHeldElsewhere;
    if (!removed) Refuse(name, error);
  }
  Refuse(name, EBUSY);
}

}  // namespace

FileLock::FileLock(const std::string& path, std::chrono::milliseconds patience) {
  const std::string name = path + ".lock";
  const std::string folder = FolderOfPath(name);
  struct stat folderStat;
  if (::stat(folder.c_str(), &folderStat) != 0) Refuse(name, errno);
  if (FolderMadeReadOnly(folderStat)) ThrowFileError(FileAction::Write, name, FileRefusal::FolderReadOnly);

  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    fd_ = OpenLockFile(name, folderStat.st_uid);
    if (fd_ == kHeldElsewhere) {
      // Waited for like any held lock.
    } else if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
      // The name may have been given to a new lock file while we waited:
      // then this one locks nothing that other programs see.
      struct stat opened, named;
      if (::fstat(fd_, &opened) == 0 && ::lstat(name.c_str(), &named) == 0 && SameFile(opened, named)) return;
    } else if (errno != EWOULDBLOCK && errno != EINTR) {
      const int error = errno;
      ::close(fd_);
      fd_ = -1;
      Refuse(name, error);  // a file system without locks: said, never skipped
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (std::chrono::steady_clock::now() >= deadline) Refuse(name, EWOULDBLOCK);
    std::this_thread::sleep_for(kRetryStep);
  }
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

}  // namespace nurariko
