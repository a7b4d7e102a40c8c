// Letter case of entry names, as the archive's Shift-JIS code page sees it.
#include "game/archive/qda.h"

namespace nurariko {

bool IsShiftJisLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

std::string FoldQdaName(std::string_view name) {
  std::string folded(name);
  for (std::size_t i = 0; i < folded.size(); ++i) {
    const auto byte = static_cast<unsigned char>(folded[i]);
    if (IsShiftJisLeadByte(byte)) {
      ++i;  // the next byte is this character's second half: 'z' in ホ is no letter
    } else if (byte >= 'A' && byte <= 'Z') {
      folded[i] = static_cast<char>(byte - 'A' + 'a');
    }
  }
  return folded;
}

}  // namespace nurariko
