#include "common/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "common/files.h"

namespace nurariko {
namespace {

// A lock file another user made (root, once, in the player's folder) still
// locks when opened for reading: flock needs no write permission.
int OpenLockFile(const std::string& name) {
  const int flags = O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK;
  int fd = ::open(name.c_str(), O_RDWR | O_CREAT | flags, 0666);
  if (fd >= 0) {
    AdoptFolderOwner(fd, name);
    return fd;
  }
  return ::open(name.c_str(), O_RDONLY | flags);
}

}  // namespace

FileLock::FileLock(const std::string& path) : fd_(OpenLockFile(path + ".lock")) {
  if (fd_ < 0) return;
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    ::close(fd_);  // a file system without locks: nothing more to hold
    fd_ = -1;
    return;
  }
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

}  // namespace nurariko
