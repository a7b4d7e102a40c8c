/*
 * Runs synthetic stereo buffers through a limiter that rewrites them in place, then compares the
 * result with the input or the ceiling. Each test builds its own limiter, but the loud test keeps
 * one across its buffers, so the gain left by one call is where the next starts.
 */
#include "platform/music/soft_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace nurariko {
namespace {

constexpr int kRate = 44100;

// Stereo sine of the given peak, `ms` long.
std::vector<float> Sine(float peak, int ms, float hz = 440.0f) {
  std::vector<float> out;
  // The division is whole and comes last: 500 ms gives 44100 * 500 / 1000 = 22050 frames, or 44100
  // floats.
  for (int i = 0; i < kRate * ms / 1000; ++i) {
    const float s = peak * std::sin(2 * std::numbers::pi_v<float> * hz * float(i) / kRate);
    out.insert(out.end(), {s, -s});
  }
  return out;
}

float Peak(const std::vector<float>& s, std::size_t from = 0) {
  float peak = 0;
  for (std::size_t i = from; i < s.size(); ++i) peak = std::max(peak, std::fabs(s[i]));
  return peak;
}

TEST(SoftLimiter, BelowTheCeilingNothingChanges) {
  SoftLimiter limiter(kRate, 2);
  auto music = Sine(0.55f, 500);  // a piece at the music's volume
  const auto before = music;
  limiter.Process(music.data(), int(music.size()));
  EXPECT_EQ(music, before);
}

TEST(SoftLimiter, ALoudSumStaysBelowFullScaleAndTheGainComesBack) {
  SoftLimiter limiter(kRate, 2);
  for (float loud : {1.2f, 2.5f, 6.0f}) {
    auto sum = Sine(loud, 300);
    limiter.Process(sum.data(), int(sum.size()));
    EXPECT_LE(Peak(sum), SoftLimiter::kCeiling) << loud;
    EXPECT_GT(Peak(sum), SoftLimiter::kCeiling * 0.95f) << "turned down to the ceiling, no further";

    // A quiet stretch after it: back at full gain within a few release times.
    auto after = Sine(0.3f, 800);
    limiter.Process(after.data(), int(after.size()));
    // Only the last quarter is measured: of the 800 ms, the first 600 are left for the gain to
    // climb back.
    EXPECT_NEAR(Peak(after, after.size() * 3 / 4), 0.3f, 0.01f) << loud;
  }
}

TEST(SoftLimiter, ABrokenSampleBecomesSilenceNotNoise) {
  SoftLimiter limiter(kRate, 2);
  std::vector<float> s{0.5f, NAN, INFINITY, -0.5f, 0.25f, 0.25f};
  limiter.Process(s.data(), int(s.size()));
  EXPECT_EQ(s, (std::vector<float>{0.5f, 0.0f, 0.0f, -0.5f, 0.25f, 0.25f}));
  // The infinite sample must not have pulled the gain down.
  EXPECT_EQ(limiter.Gain(), 1.0f);
}

}  // namespace
}  // namespace nurariko
