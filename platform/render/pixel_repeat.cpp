/*
 * Enlarges a picture of 32-bit pixels one source row at a time: the inner loops stretch it across,
 * and repeated copies of the finished row stretch it down.
 */
#include "platform/render/pixel_repeat.h"

#include <algorithm>
#include <cstring>

namespace nurariko {

void RepeatPixels(const PixelRows& from, int factor, void* to, std::size_t toPitch,
                  std::vector<std::uint32_t>& row) {
  if (factor < 1 || from.width <= 0 || from.height <= 0) return;
  const std::size_t wide = std::size_t(from.width) * std::size_t(factor);
  row.resize(wide);
  const std::size_t rowBytes = wide * sizeof(std::uint32_t);
  auto* out = static_cast<unsigned char*>(to);
  for (int y = 0; y < from.height; ++y) {
    // The pitch counts bytes, so the offset is added before the cast back to pixels.
    const auto* in = reinterpret_cast<const std::uint32_t*>(
        reinterpret_cast<const unsigned char*>(from.pixels) + std::size_t(y) * from.pitch);
    if (factor == 2) {
      // The usual case (a 1920 x 1080 screen), in a loop the compiler widens.
      for (int x = 0; x < from.width; ++x) row[2 * std::size_t(x)] = row[2 * std::size_t(x) + 1] = in[x];
    } else {
      // With factor 3, pixel x = 2 fills entries 6 to 8.
      for (int x = 0; x < from.width; ++x)
        std::fill_n(row.begin() + std::ptrdiff_t(x) * factor, factor, in[x]);
    }
    for (int copy = 0; copy < factor; ++copy) {
      std::memcpy(out, row.data(), rowBytes);
      // Steps by the pitch, not rowBytes, leaving any padding untouched.
      out += toPitch;
    }
  }
}

}  // namespace nurariko
