// Reads back the 24-bit bitmaps the generator writes, for checking them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "bmp_writer.h"

namespace assetgen {

struct BmpImage {
  int width = 0, height = 0;
  int bitsPerPixel = 0;
  std::vector<Rgb8Pixel> pixels;  // top row first
  Rgb8Pixel At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

// Puts the bytes together least significant first, so the result does not depend on the host's
// byte order. A read past the end throws.
inline std::uint32_t ReadU32(std::span<const std::byte> b, std::size_t at) {
  if (at + 4 > b.size()) throw std::runtime_error("truncated");
  return std::to_integer<std::uint32_t>(b[at]) | std::to_integer<std::uint32_t>(b[at + 1]) << 8 |
         std::to_integer<std::uint32_t>(b[at + 2]) << 16 | std::to_integer<std::uint32_t>(b[at + 3]) << 24;
}

inline BmpImage DecodeBmp(std::span<const std::byte> b) {
  if (b.size() < 54 || b[0] != std::byte('B') || b[1] != std::byte('M'))
    throw std::runtime_error("not a bitmap");
  BmpImage image;
  image.width = int(ReadU32(b, 18));
  image.height = int(ReadU32(b, 22));
  // The depth is a 16-bit field, so the mask drops the next two bytes, which belong to the
  // compression field at 30.
  image.bitsPerPixel = int(ReadU32(b, 28) & 0xFFFF);
  if (image.bitsPerPixel != 24 || ReadU32(b, 30) != 0) throw std::runtime_error("not 24-bit BI_RGB");
  // Stored rows are padded to a multiple of four bytes: width 3 gives 9 bytes, rounded up to 12.
  const std::size_t offset = ReadU32(b, 10), row = (std::size_t(image.width) * 3 + 3) & ~std::size_t(3);
  if (offset + row * image.height > b.size()) throw std::runtime_error("truncated pixels");
  image.pixels.resize(std::size_t(image.width) * image.height);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      // Stored rows run bottom up and are flipped here: with height 2, y 0 reads stored row 1.
      // Each pixel is stored blue, green, red, so red is at +2.
      const std::size_t at = offset + row * (image.height - 1 - y) + 3 * std::size_t(x);
      image.pixels[std::size_t(y) * image.width + x] = {std::to_integer<std::uint8_t>(b[at + 2]),
                                                        std::to_integer<std::uint8_t>(b[at + 1]),
                                                        std::to_integer<std::uint8_t>(b[at])};
    }
  return image;
}

}  // namespace assetgen
