/*
 * Checks a picture held in memory on a surface whose sides are rounded up to powers of two. The
 * tests size it, fill it or load a bitmap into it, then read single pixels back, mostly at the
 * edges where clipping, padding or row order would show a mistake. Bitmap input is built byte by
 * byte by a helper, so no image files are needed. Colours are 32-bit values with alpha in the top
 * byte, then red, green and blue.
 */
#include "platform/texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace nurariko {
namespace {

TEST(Texture, SizeRoundsSurfaceUpToPowersOfTwoAndFillsWithFillColour) {
  struct Case {
    int w, h, sw, sh;
  };
  for (const Case c : {Case{0, 0, 0, 0}, Case{1, 1, 1, 1}, Case{3, 5, 4, 8}, Case{64, 65, 64, 128},
                       Case{640, 480, 1024, 512}}) {
    Texture t;
    t.FillColour = 0x12345678;
    t.SetTextureSize(c.w, c.h);
    EXPECT_EQ(t.Width(), c.w);
    EXPECT_EQ(t.SurfaceWidth(), c.sw);
    EXPECT_EQ(t.SurfaceHeight(), c.sh);
    // An empty picture has no last pixel and would divide by zero. For 3 x 5 the surface is 4 x 8,
    // so the pixel read is (3, 7), outside the picture itself, and the scale is 3 / 4 = 0.75.
    if (c.sw) {
      EXPECT_EQ(t.Pixel(c.sw - 1, c.sh - 1), 0x12345678u);
      EXPECT_FLOAT_EQ(t.UScale(), float(c.w) / float(c.sw));
    }
  }
}

TEST(Texture, FillIsClippedToTheSurfaceAndKeepsAlpha) {
  Texture t;
  t.SetTextureSize(3, 3);  // surface 4 x 4
  // The rectangle is left, top, right, bottom with the far edges excluded. Clipped to the 4 x 4
  // surface it becomes 0, 2, 4, 4, so rows 2 and 3 are filled and row 1 stays zero.
  t.FillTextureRect({-5, 2, 100, 100}, 0x80FF0000);
  EXPECT_EQ(t.Pixel(0, 1), 0u);
  EXPECT_EQ(t.Pixel(0, 2), 0x80FF0000u);
  EXPECT_EQ(t.Pixel(3, 3), 0x80FF0000u);
  t.FillTextureRect({2, 2, 1, 1}, 0xFFFFFFFF);  // inverted: nothing
  EXPECT_EQ(t.Pixel(2, 2), 0x80FF0000u);
}

TEST(Texture, ColourKeyDecidesEveryAlphaAndASecondKeyReplacesTheFirst) {
  Texture t;
  t.SetTextureSize(4, 1);
  t.SetPixel(0, 0, 0x00000000);  // black, transparent
  t.SetPixel(1, 0, 0x800000FF);  // blue, half alpha
  t.SetPixel(2, 0, 0xFF000000);  // black, opaque
  t.SetPixel(3, 0, 0x10FFFFFF);  // outside the rectangle below

  t.SetColourKey({0, 0, 3, 1}, 0x00000000);
  EXPECT_EQ(t.Pixel(0, 0), 0x00000000u);
  EXPECT_EQ(t.Pixel(1, 0), 0xFF0000FFu);
  EXPECT_EQ(t.Pixel(2, 0), 0x00000000u);
  EXPECT_EQ(t.Pixel(3, 0), 0x10FFFFFFu);

  // The second key must make the first key's pixels opaque again: black returns to alpha FF while
  // blue drops to 00. Original alphas such as 0x80 are not restored.
  t.SetColourKey({0, 0, 3, 1}, 0xFF0000FF);  // the key's alpha plays no part
  EXPECT_EQ(t.Pixel(0, 0), 0xFF000000u);
  EXPECT_EQ(t.Pixel(1, 0), 0x000000FFu);
  EXPECT_EQ(t.Pixel(2, 0), 0xFF000000u);
}

TEST(Texture, EveryChangeMovesTheVersionAndACopyIsANewPicture) {
  Texture a;
  a.SetTextureSize(2, 2);
  const auto v = a.Version();
  a.FillTextureRect({0, 0, 1, 1}, 1);
  EXPECT_GT(a.Version(), v);

  Texture b = a;
  EXPECT_NE(b.Id(), a.Id());
  EXPECT_EQ(b.Pixel(0, 0), 1u);

  // Assigning keeps the id but must never bring back a version a renderer
  // may already hold for it.
  Texture c;
  // Several changes raise this version first, so that taking over the version of the untouched
  // texture below would show as a step back.
  c.SetTextureSize(1, 1);
  c.FillTextureRect({0, 0, 1, 1}, 2);
  c.FillTextureRect({0, 0, 1, 1}, 3);
  const auto idBefore = c.Id(), versionBefore = c.Version();
  Texture fresh;
  c = fresh;
  EXPECT_EQ(c.Id(), idBefore);
  EXPECT_GT(c.Version(), versionBefore);
}

// A Windows bitmap, 24 bits per pixel, rows bottom-up (or top-down when
// `topDown`), each padded to four bytes.
std::vector<std::byte> Bmp24(int w, int h, const std::vector<std::uint32_t>& rgbTopDown,
                             bool topDown = false) {
  // Rounds up to a multiple of four: 3 pixels give 9 bytes and a row of 12, 2 pixels give 6 bytes
  // and a row of 8.
  const int rowBytes = (w * 3 + 3) & ~3;
  const int imageBytes = rowBytes * h;
  std::vector<std::uint8_t> b;
  auto u16 = [&](std::uint32_t v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
  };
  auto u32 = [&](std::uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  b.push_back('B');
  b.push_back('M');
  u32(54 + imageBytes);
  u32(0);
  u32(54);
  u32(40);
  u32(std::uint32_t(w));
  // A negative height is how the format marks rows stored top-down.
  u32(std::uint32_t(topDown ? -h : h));
  u16(1);
  u16(24);
  u32(0);
  u32(std::uint32_t(imageBytes));
  u32(2835);
  u32(2835);
  u32(0);
  u32(0);
  for (int r = 0; r < h; ++r) {
    // Picks the source row for file row r. With h = 2 and bottom-up order, r = 0 writes row 1 and
    // r = 1 writes row 0.
    const int y = topDown ? r : h - 1 - r;
    for (int x = 0; x < w; ++x) {
      const std::uint32_t c = rgbTopDown[std::size_t(y * w + x)];
      // The format stores blue, green, red, which is the low byte of 0xRRGGBB first.
      b.push_back(std::uint8_t(c));
      b.push_back(std::uint8_t(c >> 8));
      b.push_back(std::uint8_t(c >> 16));
    }
    for (int p = w * 3; p < rowBytes; ++p) b.push_back(0);
  }
  std::vector<std::byte> out(b.size());
  for (std::size_t i = 0; i < b.size(); ++i) out[i] = std::byte(b[i]);
  return out;
}

TEST(Texture, LoadBmpTakesSizeAndOpaquePixelsInBothRowOrders) {
  const std::vector<std::uint32_t> pixels{0x000000, 0x0000FF, 0xFF0000,  // top row
                                          0x00FF00, 0xFFFFFF, 0x123456};
  for (bool topDown : {false, true}) {
    Texture t;
    t.FillColour = 0x000000FF;
    t.LoadBmp(Bmp24(3, 2, pixels, topDown));
    EXPECT_EQ(t.Width(), 3);
    EXPECT_EQ(t.Height(), 2);
    EXPECT_EQ(t.SurfaceWidth(), 4);
    EXPECT_EQ(t.Pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(t.Pixel(1, 0), 0xFF0000FFu);
    EXPECT_EQ(t.Pixel(2, 0), 0xFFFF0000u);
    EXPECT_EQ(t.Pixel(2, 1), 0xFF123456u);
    EXPECT_EQ(t.Pixel(3, 0), 0x000000FFu) << "padding takes the fill colour";
  }
}

TEST(Texture, LoadBmpRejectsBadBytesAndKeepsThePicture) {
  Texture t;
  t.LoadBmp(Bmp24(2, 2, {1, 2, 3, 4}));
  auto truncated = Bmp24(8, 8, std::vector<std::uint32_t>(64, 0xFFFFFF));
  // Leaves the whole 54-byte header and only 6 of the 192 pixel bytes, so the header reads well
  // and the shortage shows only in the pixel data.
  truncated.resize(60);
  const std::vector<std::vector<std::byte>> bad{{}, {std::byte('B'), std::byte('M')}, truncated};
  for (const auto& bytes : bad) {
    EXPECT_THROW(t.LoadBmp(bytes), std::runtime_error);
    // The truncated file announces a width of 8, so a loader that resized before checking the
    // length would fail here.
    EXPECT_EQ(t.Width(), 2);
  }
}

}  // namespace
}  // namespace nurariko
