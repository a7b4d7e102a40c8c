// The sharp scale on its own, without a window: the frame tests check it
// through SDL, which some video drivers cannot do at the sizes that matter
// (a renderer that stays 640x480 when its window grows).
#include "platform/render/sharp_scale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace nurariko {
namespace {

constexpr int kW = 640, kH = 480;
constexpr std::uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

struct Measured {
  int sum = 0, full = 0, soft = 0;
  bool channelsAlike = true;
};

// One-pixel white strokes down and across a black picture, at many phases
// of the output grid and on the picture's edges: every stroke keeps the
// same width (its summed light), stays sharp (a fully white pixel, few soft
// ones) and every channel is scaled alike.
TEST(SharpScale, StrokesKeepOneWidthAtEveryPhaseAndOnTheEdges) {
  std::vector<int> lines{0, kH - 1};
  for (int c = 50; c < kH - 20; c += 37) lines.push_back(c);
  std::vector<std::uint32_t> picture(std::size_t(kW * kH), kBlack);
  for (int c : lines)
    for (int i = 0; i < kH; ++i) picture[std::size_t(i * kW + c)] = kWhite;  // down
  for (int r : lines)
    for (int i = 0; i < kW; ++i) picture[std::size_t(r * kW + i)] = kWhite;  // across

  struct Case {
    int toW, toH, factor, maxSoft;
    double slack;  // of a stroke's light, from where it falls on the output grid
  };
  const Case cases[] = {{1440, 1080, 2, 3, 12}, {2400, 1800, 3, 3, 16}, {1920, 1440, 3, 0, 0}};
  for (const Case& k : cases) {
    SharpScaler scaler;
    scaler.SetSizes(kW, kH, k.toW, k.toH, k.factor);
    std::vector<std::uint32_t> out(std::size_t(k.toW * k.toH), 0);
    scaler.Scale(PixelRows{picture.data(), kW * 4u, kW, kH}, out.data(), std::size_t(k.toW) * 4);
    const double scale = double(k.toW) / kW;
    // Along one output line, well away from the strokes that cross it.
    auto measure = [&](int line, bool down, int stroke) {
      Measured m;
      const int limit = down ? k.toW : k.toH;
      for (int p = int(stroke * scale) - 2; p <= int((stroke + 1) * scale) + 2; ++p) {
        if (p < 0 || p >= limit) continue;
        const std::uint32_t px =
            down ? out[std::size_t(line * k.toW + p)] : out[std::size_t(p * k.toW + line)];
        const int v = int(px & 0xFF);
        m.sum += v;
        m.full += v >= 250;
        m.soft += v > 5 && v < 250;
        m.channelsAlike &= ((px >> 8) & 0xFF) == std::uint32_t(v) &&
                           ((px >> 16) & 0xFF) == std::uint32_t(v) && (px >> 24) == 0xFF;
      }
      return m;
    };
    const int quiet = int(20.5 * scale);  // source row and column 20 hold no stroke
    for (bool down : {true, false})
      for (int c : lines) {
        const Measured m = measure(quiet, down, c);
        const auto where = ::testing::Message()
                           << k.toW << "x" << k.toH << (down ? " down at " : " across at ") << c;
        EXPECT_NEAR(m.sum, 255 * scale, k.slack) << where;
        EXPECT_GE(m.full, 1) << where;
        EXPECT_LE(m.soft, k.maxSoft) << where;
        EXPECT_TRUE(m.channelsAlike) << where;
      }
  }
}

// At a whole factor with no rest every output pixel is a plain copy of the
// pixel under it; with a rest only pixels on a repeated pixel's border mix.
TEST(SharpScale, OnlyBordersOfRepeatedPixelsMix) {
  const auto exact = SharpScaler::Taps(kW, kW * 3, 3);
  for (int j = 0; j < kW * 3; ++j) {
    const auto& t = exact[std::size_t(j)];
    // The last pixel is named as the one before it mixed wholly away.
    const int source = t.weight == 256 ? t.index + 1 : t.index;
    ASSERT_EQ(source, j / 3) << j;
    ASSERT_TRUE(t.weight == 0 || t.weight == 256) << j;
  }
  const auto rest = SharpScaler::Taps(kW, 1440, 2);
  int mixed = 0;
  for (const auto& t : rest) mixed += t.weight != 0 && t.weight != 256;
  // Output pixels lie closer than the repeated pixels' centres, so each of
  // the 639 borders is smoothed by one or two of them, and no other mixes.
  EXPECT_GE(mixed, kW - 1);
  EXPECT_LE(mixed, 2 * (kW - 1));
}

}  // namespace
}  // namespace nurariko
