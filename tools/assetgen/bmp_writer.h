// Windows BMP files, 24 bits per pixel, uncompressed, bottom-up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "canvas.h"
#include "picture.h"

namespace assetgen {

struct Rgb8Pixel {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb8Pixel&) const = default;
};

// The colour a pixel of the canvas gets in a colour-keyed picture: pixels that
// are less than half covered become the key colour exactly; covered pixels keep
// their colour, moved one step off the key so that they never vanish.
Rgb8Pixel KeyedPixel(std::uint32_t premultipliedArgb, KeyColour key);

// The whole picture as BMP bytes, colour-keyed as above.
std::vector<std::byte> EncodeBmp(const Canvas& canvas, KeyColour key);
// A picture without transparency (every pixel opaque over black).
std::vector<std::byte> EncodeOpaqueBmp(const Canvas& canvas);

}  // namespace assetgen
