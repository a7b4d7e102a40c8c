// Any bytes as data/record1.dat: unpacking never reads out of bounds, a
// record judged usable addresses only valid array slots, and packing it
// again gives back the bytes it was read from.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "game/core/save_record.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

using Image = std::array<std::byte, nurariko::SaveRecord::kSize>;

// The bytes the record's layout leaves unused, which packing writes as zero.
void ZeroPadding(Image& image) {
  constexpr std::size_t kObjectSize = 28, kObjectPadding = 21;  // after Active
  for (std::size_t object = 0; object < 9; ++object)            // eight balls, then the shark
    std::memset(&image[object * kObjectSize + kObjectPadding], 0, 3);
  std::memset(&image[498], 0, 2);  // after BuiltinUsed
  std::memset(&image[553], 0, 3);  // after StageCleared
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nurariko::SaveRecord record;
  nurariko::UnpackSaveRecord(std::as_bytes(std::span(data, size)), record);
  if (nurariko::HasUsableSavedGame(record)) {
    if (record.AnswerCount < 0 || record.AnswerCount > 8) std::abort();
    for (int v : record.BallCharPos)
      if (v < 0 || v > 7) std::abort();
    for (int v : record.SlotBall)
      if (v < -1 || v > 7) std::abort();
    for (int v : record.RoundIdiomIndex)
      if (v < 0) std::abort();
  }
  if (size >= nurariko::SaveRecord::kSize) {
    // Every field lands where it was read from: a field read from one offset
    // and written to another shows here on arbitrary bytes.
    Image input;
    std::memcpy(input.data(), data, input.size());
    ZeroPadding(input);
    if (nurariko::PackSaveRecord(record) != input) std::abort();
  }
  return 0;
}
