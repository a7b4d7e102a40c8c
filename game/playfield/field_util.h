// Small pieces the playfield files share.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "game/core/game_state.h"

namespace nurariko {

// Index of the first slot whose Active flag is clear, or -1 when all are busy.
template <std::size_t N>
int FirstFreeSlot(const std::array<FieldObject, N>& slots) {
  for (std::size_t k = 0; k < N; ++k) {
    if (!slots[k].Active) return int(k);
  }
  return -1;
}

// Milliseconds from `since` to `now` on the wrapping 32-bit clock; taken
// modulo 2^32 so that a timer running across the wrap still ends.
inline std::int64_t MsSince(std::uint32_t now, std::uint32_t since) { return std::uint32_t(now - since); }

// Moves a coordinate `step` pixels towards the arena centre line; a coordinate
// exactly on it stays.
inline std::int32_t TowardsCentre(std::int32_t v, std::int32_t step) {
  if (v < 240) return v + step;
  if (v > 240) return v - step;
  return v;
}

}  // namespace nurariko
