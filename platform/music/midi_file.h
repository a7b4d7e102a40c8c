#pragma once

#include <string>

namespace nurariko {

// Whether the file is a regular file that starts with a standard MIDI file's "MThd" chunk.
bool LooksLikeMidiFile(const std::string& path);

}  // namespace nurariko
