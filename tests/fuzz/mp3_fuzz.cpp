// Any bytes as an MP3 file: the head reads each byte once at most (but the
// ten of its last look for a tag header, which the frames' read takes again),
// and neither scanner reports a negative length.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/music/mp3_duration.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A file in memory: the scanners take a descriptor, as the players give them.
  static const int fd = ::memfd_create("mp3-fuzz", 0);
  if (fd < 0 || ::ftruncate(fd, 0) != 0 || ::pwrite(fd, data, size, 0) != ssize_t(size)) std::abort();
  ::lseek(fd, 0, SEEK_SET);
  const nurariko::Mp3Head head = nurariko::ReadMp3Head(fd);
  if (head.bytesRead > size + 10 || head.durationMs < 0) std::abort();
  ::lseek(fd, 0, SEEK_SET);
  if (nurariko::Mp3FramesDurationMs(fd) < 0) std::abort();
  return 0;
}
