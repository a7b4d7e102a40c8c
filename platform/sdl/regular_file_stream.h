// SDL streams over files from outside the program, opened the bounded way.
#pragma once

#include <SDL.h>

#include <string>

namespace nurariko {

// A stream reading a regular file (after links), opened non-blocking so that
// a FIFO or a device in its place can never make the program wait; nullptr
// for anything else or when the file cannot be opened. SDL closes it.
SDL_RWops* OpenRegularFileStream(const std::string& path);

}  // namespace nurariko
