// One lock for every read-modify-write of a player's file that two programs
// may rewrite (the game, a second game, the settings program, the study
// book): an exclusive flock on "<file>.lock" beside it. The lock file stays;
// only the lock on it comes and goes.
//
// Nothing ever waits without an end: the lock is tried without blocking and
// tried again for at most the patience given. The game's thread and a
// window's thread pass kNoWait and refuse the action with the reason when
// another program holds the lock; only a worker thread waits (seconds).
#pragma once

#include <chrono>
#include <string>

namespace nurariko {

// How long a worker thread waits for another program to let go.
inline constexpr std::chrono::milliseconds kLockPatience{3000};
// One try and no wait: for the game's thread and a window's thread.
inline constexpr std::chrono::milliseconds kNoWait{0};

class FileLock {
 public:
  // Holds the lock of `path` or throws FileError: EWOULDBLOCK when another
  // holder kept it for the whole patience, FileRefusal::FolderReadOnly when
  // the folder's owner made it read-only, or the system's reason when no lock file
  // of ours can be had. A lock file that is no regular file of ours (a
  // symbolic link, one that cannot be read, one with a second hard link, one
  // of another owner) is replaced by a fresh one, never locked through and
  // never given away.
  explicit FileLock(const std::string& path, std::chrono::milliseconds patience = kLockPatience);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace nurariko
