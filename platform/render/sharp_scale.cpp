#include "platform/render/sharp_scale.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace nurariko {
namespace {

// a and b mixed, b weighing `weight` / 256, two channels at a time.
inline std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
  const std::uint32_t keep = 256 - weight;
  const std::uint32_t redBlue =
      (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight + 0x800080u) >> 8) & 0xFF00FFu;
  const std::uint32_t alphaGreen =
      (((a >> 8) & 0xFF00FFu) * keep + ((b >> 8) & 0xFF00FFu) * weight + 0x800080u) & 0xFF00FF00u;
  return redBlue | alphaGreen;
}

// Two rows mixed byte by byte, b weighing `weight` / 256: in 16 bits, where
// the compiler mixes many channels with one multiply.
void MixRows(const std::uint8_t* __restrict a, const std::uint8_t* __restrict b, std::uint16_t weight,
             std::uint8_t* __restrict out, std::size_t bytes) {
  const std::uint16_t keep = std::uint16_t(256 - weight);
  for (std::size_t i = 0; i < bytes; ++i)
    out[i] =
        std::uint8_t(std::uint16_t(std::uint16_t(a[i] * keep) + std::uint16_t(b[i] * weight) + 128) >> 8);
}

}  // namespace

std::vector<SharpScaler::Tap> SharpScaler::Taps(int from, int to, int factor) {
  std::vector<Tap> taps(std::size_t(std::max(to, 0)));
  const int repeated = from * factor;
  for (int j = 0; j < to; ++j) {
    // The output pixel's centre on the repeated picture, less half a pixel:
    // between the centres of the two repeated pixels it mixes.
    const double u = (j + 0.5) * repeated / to - 0.5;
    const int p0 = std::clamp(int(std::floor(u)), 0, repeated - 1);
    const int p1 = std::min(p0 + 1, repeated - 1);
    const double f = std::clamp(u - p0, 0.0, 1.0);
    const int s0 = p0 / factor, s1 = p1 / factor;
    const int weight = s0 == s1 ? 0 : int(std::lround(f * 256));
    Tap tap{s0, weight};
    if (weight >= 256) tap = Tap{s1, 0};
    // Every tap names a pixel with one after it, so that mixing needs no
    // test: a copy of the last pixel is the one before it mixed wholly away.
    if (tap.index == from - 1 && from > 1) tap = Tap{from - 2, 256};
    taps[std::size_t(j)] = tap;
  }
  return taps;
}

void SharpScaler::SetSizes(int fromW, int fromH, int toW, int toH, int factor) {
  factor = std::max(factor, 1);
  if (fromW == fromW_ && fromH == fromH_ && toW == toW_ && toH == toH_ && factor == factor_) return;
  fromW_ = fromW, fromH_ = fromH, toW_ = toW, toH_ = toH, factor_ = factor;
  columns_ = Taps(fromW, toW, factor);
  rows_ = Taps(fromH, toH, factor);
  for (int slot = 0; slot < 2; ++slot) {
    widened_[slot].assign(std::size_t(std::max(toW, 0)), 0);
    widenedRow_[slot] = -1;
  }
}

const std::uint32_t* SharpScaler::Widened(const PixelRows& from, int row, int keep) {
  for (int s = 0; s < 2; ++s)
    if (widenedRow_[s] == row) return widened_[s].data();
  const int slot = widenedRow_[0] == keep ? 1 : 0;
  // Locals and unaliased pointers, so that the loops run without reloading
  // and the compiler can mix several pixels at once.
  std::uint32_t* __restrict out = widened_[slot].data();
  const auto* __restrict in = reinterpret_cast<const std::uint32_t*>(
      reinterpret_cast<const unsigned char*>(from.pixels) + std::size_t(row) * from.pitch);
  const Tap* __restrict taps = columns_.data();
  const std::size_t width = columns_.size();
  for (std::size_t x = 0; x < width; ++x)
    out[x] = Mix(in[taps[x].index], in[taps[x].index + 1], std::uint32_t(taps[x].weight));
  widenedRow_[slot] = row;
  return out;
}

void SharpScaler::Scale(const PixelRows& from, void* to, std::size_t toPitch) {
  if (from.width != fromW_ || from.height != fromH_ || toW_ <= 0) return;
  // New pixels every frame: nothing widened for the last one is kept.
  widenedRow_[0] = widenedRow_[1] = -1;
  auto* out = static_cast<std::uint8_t*>(to);
  const std::size_t rowBytes = std::size_t(toW_) * sizeof(std::uint32_t);
  for (const Tap& tap : rows_) {
    // Each source row is widened once: rows only move down, and the row
    // below is kept while the one above is made.
    const std::uint32_t* upper = Widened(from, tap.index, tap.index + 1);
    if (tap.weight == 0) {
      std::memcpy(out, upper, rowBytes);
    } else {
      const std::uint32_t* lower = Widened(from, tap.index + 1, tap.index);
      MixRows(reinterpret_cast<const std::uint8_t*>(upper), reinterpret_cast<const std::uint8_t*>(lower),
              std::uint16_t(tap.weight), out, rowBytes);
    }
    out += toPitch;
  }
}

}  // namespace nurariko
