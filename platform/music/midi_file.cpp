#include "platform/music/midi_file.h"

#include <array>
#include <fstream>

namespace nurariko {

bool LooksLikeMidiFile(const std::string& path) {
  if (path.empty()) return false;
  std::ifstream in(path, std::ios::binary);
  std::array<char, 4> magic{};
  return in.read(magic.data(), magic.size()) && magic == std::array<char, 4>{'M', 'T', 'h', 'd'};
}

}  // namespace nurariko
