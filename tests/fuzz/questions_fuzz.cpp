// Any bytes as the player's additional-questions file, in either encoding:
// every accepted idiom has four characters (a surrogate pair is one) and a
// meaning and a reading.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/encoding.h"
#include "idioms/questions_parser.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const nurariko::Idiom& idiom : nurariko::ParseAdditionalQuestions(bytes)) {
    if (nurariko::CharacterCount(idiom.Jukugo) != 4 || idiom.Imi.empty() || idiom.Yomi.empty()) std::abort();
  }
  return 0;
}
