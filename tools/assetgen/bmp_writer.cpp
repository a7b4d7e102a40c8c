/*
 * Turns a canvas into the bytes of a 24-bit BMP. Both public encoders hand Encode a function that
 * gives the colour at (x, y), and Encode writes the headers and then asks for pixels row by row.
 * EncodeBmp lets alpha decide between the key colour and the recovered plain colour, while
 * EncodeOpaqueBmp takes the stored channels as they are. Both send drawn pixels through AvoidKey
 * last, after the colour has its final 8-bit value.
 */
#include "bmp_writer.h"

#include <algorithm>

namespace assetgen {
namespace {

constexpr Rgb8Pixel kBlack{0, 0, 0};
constexpr Rgb8Pixel kBlue{0, 0, 255};

// Adding a / 2 rounds to the nearest value: alpha 128 with a stored 64 gives (16320 + 64) / 128 =
// 128. The cap at 255 keeps a channel larger than its alpha from wrapping round in eight bits.
Rgb8Pixel Unpremultiply(std::uint32_t argb) {
  const unsigned a = argb >> 24;
  if (a == 0) return kBlack;
  auto channel = [a](unsigned premultiplied) {
    return std::uint8_t(std::min(255u, (premultiplied * 255 + a / 2) / a));
  };
  return {channel((argb >> 16) & 0xFF), channel((argb >> 8) & 0xFF), channel(argb & 0xFF)};
}

// Nearest colour that is not the key: the game would punch a hole in the
// picture wherever a visible pixel matched it exactly.
Rgb8Pixel AvoidKey(Rgb8Pixel p, KeyColour key) {
  if (key == KeyColour::Black && p == kBlack) return {8, 8, 8};
  if (key == KeyColour::Blue && p == kBlue) return {0, 0, 254};
  return p;
}

// Low byte first, by shifting, so the file comes out the same on a machine of either byte order.
void PutU16(std::vector<std::byte>& out, std::uint32_t v) {
  out.push_back(std::byte(v & 0xFF));
  out.push_back(std::byte((v >> 8) & 0xFF));
}
void PutU32(std::vector<std::byte>& out, std::uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

template <typename PixelOf>
std::vector<std::byte> Encode(int width, int height, PixelOf pixelOf) {
  // A BMP row takes a multiple of four bytes. Width 5 needs 15 bytes and is padded to 16; width 4
  // needs 12 and gets no padding.
  const std::uint32_t rowBytes = (std::uint32_t(width) * 3 + 3) & ~3u;
  const std::uint32_t imageBytes = rowBytes * std::uint32_t(height);
  std::vector<std::byte> out;
  // 54 is the 14-byte file header plus the 40-byte info header, and so also the offset of the
  // first pixel.
  out.reserve(54 + imageBytes);
  out.push_back(std::byte('B'));
  out.push_back(std::byte('M'));
  PutU32(out, 54 + imageBytes);
  PutU32(out, 0);
  PutU32(out, 54);
  PutU32(out, 40);
  PutU32(out, std::uint32_t(width));
  PutU32(out, std::uint32_t(height));  // positive: rows run bottom-up
  PutU16(out, 1);
  PutU16(out, 24);
  PutU32(out, 0);  // BI_RGB
  PutU32(out, imageBytes);
  PutU32(out, 2835);  // 72 dpi
  PutU32(out, 2835);
  PutU32(out, 0);
  PutU32(out, 0);
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const Rgb8Pixel p = pixelOf(x, y);
      out.push_back(std::byte(p.b));
      out.push_back(std::byte(p.g));
      out.push_back(std::byte(p.r));
    }
    for (std::uint32_t pad = std::uint32_t(width) * 3; pad < rowBytes; ++pad) out.push_back(std::byte{0});
  }
  return out;
}

}  // namespace

Rgb8Pixel KeyedPixel(std::uint32_t premultipliedArgb, KeyColour key) {
  // The file has no alpha, so coverage becomes a yes or no here: 127 turns into the key, 128 stays
  // as a solid colour.
  if ((premultipliedArgb >> 24) < 128) return key == KeyColour::Black ? kBlack : kBlue;
  return AvoidKey(Unpremultiply(premultipliedArgb), key);
}

std::vector<std::byte> EncodeBmp(const Canvas& canvas, KeyColour key) {
  return Encode(canvas.Width(), canvas.Height(),
                [&](int x, int y) { return KeyedPixel(canvas.Pixel(x, y), key); });
}

std::vector<std::byte> EncodeOpaqueBmp(const Canvas& canvas) {
  // Premultiplied colour is the colour over black.
  return Encode(canvas.Width(), canvas.Height(), [&](int x, int y) {
    const std::uint32_t argb = canvas.Pixel(x, y);
    return AvoidKey(Rgb8Pixel{std::uint8_t((argb >> 16) & 0xFF), std::uint8_t((argb >> 8) & 0xFF),
                              std::uint8_t(argb & 0xFF)},
                    KeyColour::Black);
  });
}

}  // namespace assetgen
