#include "platform/music/soft_limiter.h"

#include <algorithm>
#include <cmath>

namespace nurariko {

SoftLimiter::SoftLimiter(int sampleRate, int channels)
    : channels_(std::max(channels, 1)),
      release_(1.0f - std::exp(-1000.0f / (kReleaseMs * float(std::max(sampleRate, 1))))) {}

void SoftLimiter::Process(float* samples, int count) {
  const int channels = channels_;
  for (int f = 0; f < count / channels; ++f) {
    float* frame = samples + std::ptrdiff_t(f) * channels;
    float peak = 0.0f;
    for (int c = 0; c < channels; ++c) {
      if (!std::isfinite(frame[c])) frame[c] = 0.0f;  // a broken sample is dropped, never passed on
      peak = std::max(peak, std::fabs(frame[c]));
    }
    if (peak * gain_ > kCeiling) gain_ = kCeiling / peak;
    // The clamp only catches the rounding of gain times peak.
    for (int c = 0; c < channels; ++c) frame[c] = std::clamp(frame[c] * gain_, -kCeiling, kCeiling);
    gain_ += (1.0f - gain_) * release_;
  }
}

}  // namespace nurariko
