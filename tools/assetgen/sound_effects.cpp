/*
 * Synthesises the game's sound effects from tones and noise bursts. Each effect mixes its layers
 * into a fresh Buffer at kEffectRate and ends in Finish, which removes the offset and sets the
 * loudness; the three tunes get there through Jingle. Layers add up, so their amplitudes matter
 * relative to one another, while the final level comes from the decibel figure given to Finish.
 * Random details use fixed seeds, so a rebuild gives the same sounds.
 */
#include "sound_effects.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "random.h"

namespace assetgen {
namespace {

constexpr double kPeak = 0.85;

// Note numbers: 60 is middle C.
constexpr int C5 = 72, D5 = 74, E5 = 76, F5 = 77, G5 = 79, A5 = 81, B5 = 83;
constexpr int C6 = 84, E6 = 88, G6 = 91, C7 = 96;

double F(int note) { return NoteFrequency(note); }

// A struck bell: a few decaying partials.
void AddBell(Buffer& b, double start, double length, double freq, double amp) {
  // All three partials share one decay as long as the whole bell, but the upper two are held for
  // 0.6 and 0.3 of it. They are released while still at about 0.4 and 0.7 of their level, so the
  // bright part dies first. The factor 3.01 is slightly off the harmonic, as in struck metal.
  const Voice partial{Wave::Sine, {0.002, length, 0.0, 0.05}};
  AddTone(b, start, length, freq, amp, partial);
  AddTone(b, start, length * 0.6, freq * 2, amp * 0.35, partial);
  AddTone(b, start, length * 0.3, freq * 3.01, amp * 0.15, partial);
}

// Each effect is set to a loudness of its own against the music (whose RMS
// is about -16 dBFS): the shot, fired three times a second, well under it so
// that busy play stays clean; verdicts and the blast about level with it.
// No effect peaks above kPeak.
Samples Finish(Buffer&& b, double rmsDb) {
  // The order matters: an offset would distort both the peak and the RMS, and the gain is worked
  // out from the normalised samples. The gain is capped at 1, so it can only turn down. For a
  // target of -15, a sound at -12 dB is scaled by about 0.71, while one at -18 dB stays there with
  // its peak at kPeak.
  RemoveDc(b.samples, b.rate);
  Normalize(b.samples, kPeak);
  const double gain = std::min(1.0, std::pow(10.0, (rmsDb - RmsDb(b.samples)) / 20));
  for (float& s : b.samples) s *= float(gain);
  // A member is not moved implicitly on return; without std::move the samples would be copied.
  return std::move(b.samples);
}

Samples Shoot() {
  Buffer b(kEffectRate, 0.2);
  AddTone(b, 0, 0.13, 1400, 0.6, {Wave::Pulse, {0.002, 0.13, 0.2, 0.04}, 0, 0, 0, 0.6}, 330);
  AddNoise(b, 0, 0.06, 0.25, {0.001, 0.06, 0.0, 0.02}, 5000, 2000, 800, 3);
  return Finish(std::move(b), -20);
}

Samples Hit() {
  Buffer b(kEffectRate, 0.3);
  // A 50 ms chirp rising from 500 to 1300 Hz leads into G6 at about 1568 Hz, which starts just as
  // the chirp is released.
  AddTone(b, 0, 0.05, 500, 0.5, {Wave::Sine, {0.002, 0.05, 0.8, 0.01}}, 1300);
  AddTone(b, 0.05, 0.14, F(G6), 0.45, {Wave::Triangle, {0.002, 0.14, 0.0, 0.04}});
  AddTone(b, 0.05, 0.1, F(G6) * 2, 0.15, {Wave::Sine, {0.002, 0.1, 0.0, 0.03}});
  return Finish(std::move(b), -18);
}

Samples Seikai() {
  Buffer b(kEffectRate, 1.1);
  AddBell(b, 0, 0.3, F(E6), 0.6);
  // The second bell ends at 0.28 + 0.8 + 0.05 = 1.13 s, past the 1.1 s asked for above; AddTone
  // lengthens the buffer to fit.
  AddBell(b, 0.28, 0.8, F(C6), 0.6);
  return Finish(std::move(b), -15);
}

Samples RenzokuSeikai() {
  Buffer b(kEffectRate, 1.5);
  const int run[] = {C6, E6, G6, C7, E6 + 12, G6 + 12};
  const Voice chip{Wave::Square, {0.002, 0.05, 0.5, 0.03}, 0, 0, 0, 0.5};
  // The last of the six notes starts at 0.325 s and has faded by 0.415 s, so the run flows into
  // the bell chord at 0.4 s.
  for (int i = 0; i < 6; ++i) AddTone(b, 0.065 * i, 0.06, F(run[i]), 0.3, chip);
  for (int note : {C6, E6, G6, C7}) AddBell(b, 0.4, 0.9, F(note), 0.25);
  Random random(44);
  for (int i = 0; i < 10; ++i)  // twinkles
    AddTone(b, 0.45 + 0.08 * i, 0.05, random.Range(2500, 4200), 0.08, {Wave::Sine, {0.002, 0.05, 0.0, 0.03}});
  return Finish(std::move(b), -15);
}

Samples Fuseikai() {
  Buffer b(kEffectRate, 1.0);
  // Each buzz is a pair of slightly detuned squares whose difference is heard as a rough throb:
  // 233 against 236 Hz beats three times a second. The second pair starts and ends its slide 2 Hz
  // apart.
  const Voice buzz{Wave::Square, {0.005, 0.1, 0.9, 0.05}, 0, 0, 0, 0.3};
  AddTone(b, 0, 0.16, 233, 0.4, buzz);
  AddTone(b, 0, 0.16, 236, 0.3, buzz);
  AddTone(b, 0.26, 0.55, 175, 0.4, buzz, 165);
  AddTone(b, 0.26, 0.55, 177, 0.3, buzz, 167);
  return Finish(std::move(b), -15);
}

Samples SameHit() {
  Buffer b(kEffectRate, 0.45);
  AddTone(b, 0, 0.15, 220, 0.7, {Wave::Sine, {0.002, 0.15, 0.0, 0.03}}, 60);
  AddNoise(b, 0, 0.08, 0.5, {0.001, 0.08, 0.0, 0.02}, 2500, 600, 0, 7);
  AddTone(b, 0.12, 0.22, 700, 0.25, {Wave::Square, {0.01, 0.2, 0.5, 0.05}, 1.5, 18, 0, 0.4}, 420);
  return Finish(std::move(b), -17);
}

Samples SameShometu() {
  Buffer b(kEffectRate, 2.0);
  AddNoise(b, 0, 1.5, 0.8, {0.003, 1.5, 0.0, 0.3}, 5000, 150, 0, 9);
  AddTone(b, 0, 0.7, 95, 0.9, {Wave::Sine, {0.002, 0.7, 0.0, 0.1}}, 28);
  Random random(10);
  // Each crackle gets its own seed, 20 to 28; with a shared one, all nine would be the same burst.
  for (int i = 0; i < 9; ++i)  // crackling debris
    AddNoise(b, random.Range(0.15, 1.2), 0.03, 0.35, {0.001, 0.03, 0.0, 0.01}, 7000, 3000, 1500, 20 + i);
  return Finish(std::move(b), -14);
}

// A short tune: notes of `melody` with their lengths in beats, over a chord.
Samples Jingle(const std::vector<std::pair<int, double>>& melody, double beat, const Voice& lead,
               std::initializer_list<int> finalChord, double chordAt, double seconds) {
  constexpr double kJingleRmsDb = -16;
  Buffer b(kEffectRate, seconds);
  double t = 0;
  for (auto [note, beats] : melody) {
    // A note number of 0 or less counts as a rest. Holding for 0.9 of the length separates
    // repeated notes.
    if (note > 0) AddTone(b, t, beats * beat * 0.9, F(note), 0.35, lead);
    t += beats * beat;
  }
  const Voice pad{Wave::Triangle, {0.01, 0.4, 0.6, 0.5}};
  // The 0.55 leaves room for the pad's 0.5 s release: in GameClear the chord is held for 2.6 -
  // 0.84 - 0.55 = 1.21 s and is silent at 2.55 s. `seconds` must exceed chordAt + 0.55, or the
  // hold would be negative.
  for (int note : finalChord) AddTone(b, chordAt, seconds - chordAt - 0.55, F(note), 0.18, pad);
  return Finish(std::move(b), kJingleRmsDb);
}

Samples GameClear() {
  const Voice lead{Wave::Square, {0.005, 0.1, 0.7, 0.08}, 0.15, 6, 0.2, 0.55};
  // Six one-beat notes of 0.14 s take 0.84 s, so the chord enters together with the long E6.
  return Jingle({{C5, 1}, {E5, 1}, {G5, 1}, {C6, 1}, {G5, 1}, {C6, 1}, {E6, 4}}, 0.14, lead,
                {C5 - 12, C5, E5, G5, C6}, 0.84, 2.6);
}

Samples StageClear() {
  const Voice lead{Wave::Organ, {0.005, 0.1, 0.8, 0.08}, 0.1, 6, 0.2, 1.0};
  // At 0.12 s a beat, 0.6 s is beat five: the chord enters under the second B5, one beat before
  // the final note.
  return Jingle({{G5, 1}, {A5, 1}, {B5, 1}, {D5 + 12, 2}, {B5, 1}, {D5 + 12, 3}}, 0.12, lead,
                {G5 - 24, D5, G5, B5}, 0.6, 1.8);
}

Samples GameOver() {
  const Voice lead{Wave::Saw, {0.01, 0.2, 0.7, 0.15}, 0.3, 5, 0.1, 0.35};
  return Jingle({{G5, 2}, {F5 + 1, 2}, {F5, 2}, {E5, 6}}, 0.16, lead, {C5 - 12, C5 - 5, C5 + 3}, 0.96, 2.6);
}

}  // namespace

std::vector<SoundEffect> MakeSoundEffects() {
  return {
      {"shoot.wav", Shoot()},
      {"hit.wav", Hit()},
      {"seikai.wav", Seikai()},
      {"renzokuseikai.wav", RenzokuSeikai()},
      {"fuseikai.wav", Fuseikai()},
      {"gameclear.wav", GameClear()},
      {"gameover.wav", GameOver()},
      {"same_hit.wav", SameHit()},
      {"same_shometu.wav", SameShometu()},
      {"stageclear.wav", StageClear()},
  };
}

}  // namespace assetgen
