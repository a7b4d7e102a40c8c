#include <gtest/gtest.h>

#include <cstdint>

#include "bmp_reader.h"
#include "bmp_writer.h"

namespace assetgen {
namespace {

TEST(KeyedPixel, KeyColourOnlyWhereThePictureIsSeeThrough) {
  struct Case {
    std::uint32_t argb;  // premultiplied
    KeyColour key;
    Rgb8Pixel expected;
  };
  const Case cases[] = {
      {0x00000000, KeyColour::Black, {0, 0, 0}},  // empty: transparent
      {0x00000000, KeyColour::Blue, {0, 0, 255}},
      {0x7F7F0000, KeyColour::Black, {0, 0, 0}},   // less than half covered
      {0xFF000000, KeyColour::Black, {8, 8, 8}},   // drawn black must stay visible
      {0xFF000000, KeyColour::Blue, {0, 0, 0}},    // ... but is fine on a blue-keyed ball
      {0xFF0000FF, KeyColour::Blue, {0, 0, 254}},  // drawn blue on a ball stays visible
      {0xFF0000FF, KeyColour::Black, {0, 0, 255}},
      {0x80402010, KeyColour::Black, {128, 64, 32}},  // colour recovered from premultiplied
  };
  for (const Case& c : cases) {
    const Rgb8Pixel p = KeyedPixel(c.argb, c.key);
    EXPECT_EQ(p, c.expected) << std::hex << c.argb << " -> " << int(p.r) << "," << int(p.g) << ","
                             << int(p.b);
  }
}

TEST(EncodeBmp, UncompressedTwentyFourBitRowsBottomUpPaddedToFourBytes) {
  Canvas canvas(3, 2);
  cairo_t* cr = canvas.Cr();
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  const struct {
    int x, y;
    Rgb colour;
  } dots[] = {{0, 0, Rgb8(255, 0, 0)}, {2, 0, Rgb8(0, 255, 0)}, {1, 1, Rgb8(10, 20, 30)}};
  for (const auto& d : dots) {
    SetColour(cr, d.colour);
    cairo_rectangle(cr, d.x, d.y, 1, 1);
    cairo_fill(cr);
  }
  const std::vector<std::byte> bytes = EncodeBmp(canvas, KeyColour::Black);
  ASSERT_EQ(bytes.size(), 54u + 2 * 12);  // 3 pixels = 9 bytes, padded to 12
  const BmpImage image = DecodeBmp(bytes);
  ASSERT_EQ(image.width, 3);
  ASSERT_EQ(image.height, 2);
  EXPECT_EQ(image.At(0, 0), (Rgb8Pixel{255, 0, 0}));
  EXPECT_EQ(image.At(2, 0), (Rgb8Pixel{0, 255, 0}));
  EXPECT_EQ(image.At(1, 1), (Rgb8Pixel{10, 20, 30}));
  EXPECT_EQ(image.At(1, 0), (Rgb8Pixel{0, 0, 0}));  // untouched: see-through
  // The first stored row is the bottom one, blue-green-red per pixel.
  EXPECT_EQ(std::to_integer<int>(bytes[54 + 3]), 30);
  EXPECT_EQ(std::to_integer<int>(bytes[54 + 5]), 10);
}

}  // namespace
}  // namespace assetgen
