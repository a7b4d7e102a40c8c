#include "platform/music/midi_file.h"

#include "common/files.h"

namespace nurariko {

bool LooksLikeMidiFile(const std::string& path) {
  if (path.empty()) return false;
  const auto magic = ReadFilePrefix(path, 4);
  return magic && *magic == "MThd";
}

}  // namespace nurariko
