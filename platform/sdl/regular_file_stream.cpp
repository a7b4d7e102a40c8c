/*
 * Wraps the descriptor from OpenRegularFile in a FILE, then in an SDL stream.
 */
#include "platform/sdl/regular_file_stream.h"

#include <unistd.h>

#include <cstdio>

#include "common/files.h"

namespace nurariko {

SDL_RWops* OpenRegularFileStream(const std::string& path) {
  const int fd = OpenRegularFile(path);
  if (fd < 0) return nullptr;
  FILE* file = ::fdopen(fd, "rb");
  if (!file) {
    ::close(fd);
    return nullptr;
  }
  SDL_RWops* stream = SDL_RWFromFP(file, SDL_TRUE);
  // Closing the FILE closes fd with it.
  if (!stream) std::fclose(file);
  return stream;
}

}  // namespace nurariko
