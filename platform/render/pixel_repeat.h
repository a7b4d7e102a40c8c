// A picture made larger by a whole factor by repeating its pixels: each
// pixel becomes a factor x factor block, exactly what point sampling at that
// factor gives, done with little more than row copies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace nurariko {

struct PixelRows {
  const std::uint32_t* pixels;
  std::size_t pitch;  // bytes from one row to the next
  int width, height;
};

// Writes `from` at `factor` times its size into `to` (pitch in bytes, room
// for width * factor x height * factor pixels). `row` is scratch space kept
// by the caller, so that nothing is allocated per frame; each row is widened
// there once and copied out `factor` times, never read back from `to`.
void RepeatPixels(const PixelRows& from, int factor, void* to, std::size_t toPitch,
                  std::vector<std::uint32_t>& row);

}  // namespace nurariko
