// Any bytes as an idiom pack: every idiom read is one the game can ask (four
// UTF-16 units, a reading and a meaning), and no more rows than lines.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/encoding.h"
#include "idioms/idiom_packs.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto idioms = nurariko::ParseIdiomPack(bytes);
  const auto lines = std::size_t(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
  if (idioms.size() > lines) std::abort();
  for (const nurariko::Idiom& idiom : idioms)
    if (nurariko::CharacterCount(idiom.Jukugo) != 4 || idiom.Yomi.empty() || idiom.Imi.empty()) std::abort();
  return 0;
}
