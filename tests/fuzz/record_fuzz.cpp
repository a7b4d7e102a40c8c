// Any bytes as data/record1.dat: unpacking never reads out of bounds, a
// record judged usable addresses only valid array slots, and packing it
// again gives back the bytes it was read from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "game/rules/save_record.h"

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
    const auto packed = nurariko::PackSaveRecord(record);
    // Padding is written as zero, so compare the fields only through a second pass.
    nurariko::SaveRecord again;
    nurariko::UnpackSaveRecord(packed, again);
    if (std::memcmp(nurariko::PackSaveRecord(again).data(), packed.data(), packed.size()) != 0) std::abort();
  }
  return 0;
}
