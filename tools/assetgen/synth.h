// Sound synthesis building blocks: oscillators, envelopes, filtered noise and
// drums, all adding into a buffer of float samples (-1..1).
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

using Samples = std::vector<float>;

enum class Wave { Sine, Triangle, Square, Pulse, Saw, Organ };

// Attack, decay to the sustain level while the note is held, release after.
struct Envelope {
  double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.05;
};
double EnvelopeAt(const Envelope& e, double t, double held);

struct Voice {
  Wave wave = Wave::Sine;
  Envelope envelope;
  double vibratoDepth = 0;  // semitones
  double vibratoRate = 5.5;
  double vibratoDelay = 0.15;  // seconds before the vibrato sets in
  double brightness = 1.0;     // 0..1: one-pole low-pass on the wave, 1 = none
};

struct Buffer {
  int rate;
  Samples samples;
  Buffer(int sampleRate, double seconds);
  void EnsureLength(double seconds);
  double Seconds() const { return double(samples.size()) / rate; }
};

// A note held for `held` seconds (plus its release), gliding exponentially
// from `freq` to `endFreq` over the held time when endFreq is not 0.
void AddTone(Buffer& out, double start, double held, double freq, double amp, const Voice& voice,
             double endFreq = 0);
// White noise through a low-pass whose cutoff glides from cutoffStart to
// cutoffEnd (Hz); highPass > 0 also removes what lies below it.
void AddNoise(Buffer& out, double start, double held, double amp, const Envelope& envelope,
              double cutoffStart, double cutoffEnd, double highPass, std::uint32_t seed);

void AddKick(Buffer& out, double start, double amp);
void AddSnare(Buffer& out, double start, double amp, std::uint32_t seed);
void AddHat(Buffer& out, double start, double amp, bool open, std::uint32_t seed);
void AddCrash(Buffer& out, double start, double amp, std::uint32_t seed);

// Scales the buffer so that its largest magnitude is `peak`.
void Normalize(Samples& samples, double peak);
// Takes the DC offset out (a 10 Hz high-pass, then what is left of the mean),
// so that a sound sits centred and a mix of many never drifts off zero.
void RemoveDc(Samples& samples, int rate);
// Loudness as sox reports it: the RMS of the whole buffer, in dBFS.
double RmsDb(const Samples& samples);
double NoteFrequency(int midiNote);

}  // namespace assetgen
