// One lock for every read-modify-write of a player's file that two programs
// may rewrite (the game, a second game, the settings program, the study
// book): an exclusive flock on "<file>.lock" beside it. The lock file stays;
// only the lock on it comes and goes. Never taken on the game thread.
#pragma once

#include <string>

namespace nurariko {

class FileLock {
 public:
  // Waits until no other holder has the lock of `path`. Where no lock file
  // can be made (a read-only folder, where no write could succeed either)
  // it holds nothing.
  explicit FileLock(const std::string& path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace nurariko
