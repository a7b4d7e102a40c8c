/*
 * A small additive synthesiser working on mono float samples. AddTone and AddNoise are the two
 * sources: each lengthens the buffer if needed, shapes its signal with a filter and EnvelopeAt,
 * and adds it to what is already there, so layers can be mixed in any order. The drum functions
 * are recipes built from those two. RemoveDc, Normalize and RmsDb work on the finished mix, since
 * sounds added later would undo their result.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "random.h"

namespace assetgen {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Phase counts cycles, not radians, and just its fraction matters. The triangle, for instance,
// runs from -1 at 0 through 0 at 0.25 to 1 at 0.5, then back down.
double Oscillator(Wave wave, double phase) {
  const double p = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * p);
    case Wave::Triangle:
      return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case Wave::Square:
      return p < 0.5 ? 0.8 : -0.8;
    case Wave::Pulse:
      // A quarter high, three quarters low, balanced about zero: a pulse
      // swinging evenly between +-0.8 would carry -0.4 of DC into the mix.
      return p < 0.25 ? 1.2 : -0.4;
    case Wave::Saw:
      return 2 * p - 1;
    case Wave::Organ:
      return 0.6 * std::sin(kTwoPi * p) + 0.3 * std::sin(2 * kTwoPi * p) + 0.15 * std::sin(3 * kTwoPi * p);
  }
  return 0;
}

// Gives the step of a one-pole low-pass, y += c * (x - y). Capping the cutoff at 0.45 of the rate
// keeps it below half the sample rate; at 22050 Hz anything above 9922.5 Hz is treated as that.
double LowPassCoefficient(double cutoff, int rate) {
  return 1.0 - std::exp(-kTwoPi * std::min(cutoff, rate * 0.45) / rate);
}

}  // namespace

Buffer::Buffer(int sampleRate, double seconds)
    : rate(sampleRate), samples(std::size_t(seconds * sampleRate), 0.f) {}

void Buffer::EnsureLength(double seconds) {
  // Callers truncate start and length to samples separately; the extra sample covers rounding, so
  // their last index stays inside.
  const std::size_t n = std::size_t(seconds * rate) + 1;
  if (samples.size() < n) samples.resize(n, 0.f);
}

// The release falls from whatever level was reached at `held`, so a note let go during its decay
// does not jump. With attack 0.002, decay 0.13, sustain 0.2 and a hold of 0.13, it starts falling
// from about 0.21. From t = 0 on, stages of zero length are skipped and never divided by.
double EnvelopeAt(const Envelope& e, double t, double held) {
  auto level = [&e](double u) {
    if (u < e.attack) return u / e.attack;
    const double d = u - e.attack;
    return d < e.decay ? 1.0 - (1.0 - e.sustain) * d / e.decay : e.sustain;
  };
  if (t < held) return level(t);
  const double r = t - held;
  return r >= e.release ? 0.0 : level(held) * (1.0 - r / e.release);
}

void AddTone(Buffer& out, double start, double held, double freq, double amp, const Voice& voice,
             double endFreq) {
  const double total = held + voice.envelope.release;
  out.EnsureLength(start + total);
  // `start` must not be negative, as it becomes an unsigned index.
  const std::size_t first = std::size_t(start * out.rate);
  const std::size_t count = std::size_t(total * out.rate);
  // An endFreq of 0 or less means a steady pitch. Otherwise the glide is even in musical
  // intervals: from 1400 to 330 Hz it passes about 680 Hz halfway, reaches 330 at `held` and stays
  // there during the release.
  const double ratio = endFreq > 0 ? endFreq / freq : 1.0;
  // The cutoff follows the starting pitch, so high and low notes keep a similar tone: brightness
  // 0.3 at 175 Hz gives 175 * 4.6 = 805 Hz. A step of 1.0 passes the oscillator through unchanged.
  const double smoothing =
      voice.brightness < 1.0 ? LowPassCoefficient(freq * (1 + 12 * voice.brightness), out.rate) : 1.0;
  double phase = 0, filtered = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = double(i) / out.rate;
    double f = ratio == 1.0 ? freq : freq * std::pow(ratio, std::min(t / held, 1.0));
    // Depth is in semitones, hence the division by 12. Timing the sine from the end of the delay
    // makes the swing start at zero, without a jump in pitch.
    if (voice.vibratoDepth > 0 && t > voice.vibratoDelay)
      f *= std::pow(
          2.0, voice.vibratoDepth / 12 * std::sin(kTwoPi * voice.vibratoRate * (t - voice.vibratoDelay)));
    // Adding up small steps keeps the wave continuous while f changes; computing f * t instead
    // would make the phase leap during glides and vibrato.
    phase += f / out.rate;
    filtered += smoothing * (Oscillator(voice.wave, phase) - filtered);
    out.samples[first + i] += float(amp * EnvelopeAt(voice.envelope, t, held) * filtered);
  }
}

void AddNoise(Buffer& out, double start, double held, double amp, const Envelope& envelope,
              double cutoffStart, double cutoffEnd, double highPass, std::uint32_t seed) {
  const double total = held + envelope.release;
  out.EnsureLength(start + total);
  const std::size_t first = std::size_t(start * out.rate);
  const std::size_t count = std::size_t(total * out.rate);
  Random random(seed);
  // The high-pass is made by subtraction: `floor` follows the slow part of the low-passed noise,
  // and taking it away leaves the band between the two cutoffs.
  const double high = highPass > 0 ? LowPassCoefficient(highPass, out.rate) : 0;
  double low = 0, floor = 0, coefficient = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = double(i) / out.rate;
    if (i % 32 == 0) {  // the cutoff glides slowly: no need to recompute it every sample
      // Both cutoffs must be above zero for this ratio. Unlike the pitch glide in AddTone, the
      // sweep runs on through the release, over `total`.
      const double cutoff = cutoffStart * std::pow(cutoffEnd / cutoffStart, std::min(t / total, 1.0));
      coefficient = LowPassCoefficient(cutoff, out.rate);
    }
    low += coefficient * (random.Range(-1, 1) - low);
    floor += high * (low - floor);
    const double x = highPass > 0 ? low - floor : low;
    out.samples[first + i] += float(amp * EnvelopeAt(envelope, t, held) * x);
  }
}

// A sine dropping from 140 to 42 Hz makes the thump and 10 ms of noise the click. The seed is
// fixed, so kicks differ just in level.
void AddKick(Buffer& out, double start, double amp) {
  const Voice body{Wave::Sine, {0.002, 0.18, 0.0, 0.02}};
  AddTone(out, start, 0.18, 140, amp, body, 42);
  AddNoise(out, start, 0.01, amp * 0.5, {0.001, 0.01, 0.0, 0.005}, 3000, 1500, 0, 1);
}

void AddSnare(Buffer& out, double start, double amp, std::uint32_t seed) {
  AddNoise(out, start, 0.16, amp, {0.001, 0.16, 0.0, 0.03}, 7000, 3000, 900, seed);
  AddTone(out, start, 0.06, 200, amp * 0.5, {Wave::Triangle, {0.001, 0.06, 0.0, 0.02}}, 160);
}

void AddHat(Buffer& out, double start, double amp, bool open, std::uint32_t seed) {
  // The length serves as both hold and decay, so open and closed hats each fade almost to nothing
  // before the release.
  const double length = open ? 0.22 : 0.045;
  AddNoise(out, start, length, amp, {0.001, length, 0.0, 0.02}, 14000, 10000, 6000, seed);
}

void AddCrash(Buffer& out, double start, double amp, std::uint32_t seed) {
  AddNoise(out, start, 1.4, amp, {0.002, 1.4, 0.0, 0.1}, 12000, 6000, 3500, seed);
}

void RemoveDc(Samples& samples, int rate) {
  // A first-order high-pass at 10 Hz, far below anything a speaker plays.
  const double pole = std::exp(-kTwoPi * 10.0 / rate);
  // Each output is the change in input plus most of the last output, so a constant input dies
  // away. Starting from zero treats the sound as preceded by silence.
  double previousIn = 0, previousOut = 0;
  for (float& s : samples) {
    const double out = s - previousIn + pole * previousOut;
    previousIn = s;
    previousOut = out;
    s = float(out);
  }
  // What a short sound keeps of its offset goes with the mean, faded in and
  // out over its first and last milliseconds so that no step is heard.
  if (samples.empty()) return;
  double sum = 0;
  for (float s : samples) sum += s;
  const double mean = sum / double(samples.size());
  // Five milliseconds, 110 samples at 22050 Hz, but at most half the sound, so that the two fades
  // do not overlap.
  const std::size_t edge = std::min(samples.size() / 2, std::size_t(rate / 200));
  std::vector<double> weight(samples.size(), 1.0);
  for (std::size_t i = 0; i < edge; ++i)
    weight[i] = weight[samples.size() - 1 - i] = double(i) / double(edge);
  double weightSum = 0;
  for (double w : weight) weightSum += w;
  // The faded ends remove less than the full offset, so the middle removes more: dividing by the
  // weight sum makes the total taken away equal the sum of the samples.
  const double level = mean * double(samples.size()) / weightSum;
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] -= float(level * weight[i]);
}

double RmsDb(const Samples& samples) {
  double sum = 0;
  for (float s : samples) sum += double(s) * s;
  // The floor of 1e-30 keeps the logarithm finite, so silence reads -300 dB, the same as an empty
  // buffer. A constant 1.0 reads 0 dB.
  return samples.empty() ? -300.0 : 10 * std::log10(std::max(sum / double(samples.size()), 1e-30));
}

void Normalize(Samples& samples, double peak) {
  float largest = 0;
  for (float s : samples) largest = std::max(largest, std::fabs(s));
  // Silence has no peak to scale by and is left as it is, which also avoids dividing by zero.
  if (largest <= 0) return;
  const float scale = float(peak / largest);
  for (float& s : samples) s *= scale;
}

// Note 69 is A at 440 Hz and each 12 notes double it: 81 gives 880 Hz, 60 about 261.6 Hz.
double NoteFrequency(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

}  // namespace assetgen
