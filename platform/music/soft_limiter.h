// The master bus's limiter: the sum of the music and every effect goes
// through it on its way to the sound device, so that a busy moment is turned
// down for a while instead of cut at full scale (which crackles). Below the
// ceiling it changes nothing, so the balance players know is kept.
#pragma once

namespace nurariko {

class SoftLimiter {
 public:
  // -1 dBFS: room for the device's own conversion to integers.
  static constexpr float kCeiling = 0.891f;
  static constexpr float kReleaseMs = 120.0f;

  SoftLimiter(int sampleRate, int channels);

  // Interleaved float samples (whole frames), in place. A frame that would pass the ceiling
  // takes the gain down at once; the gain then returns to 1 over about
  // kReleaseMs, so that what follows a loud moment does not pump.
  void Process(float* samples, int count);
  float Gain() const { return gain_; }

 private:
  int channels_;
  float release_;  // share of the way back to 1 made each frame
  float gain_ = 1.0f;
};

}  // namespace nurariko
