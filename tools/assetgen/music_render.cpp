/*
 * Renders a song part by part into mono buffers, and mixes them into one stereo sound with a level
 * and a pan for each instrument. RenderSong sets the length, lets Mixer add the parts and drums,
 * folds the tail of a looping song, then removes DC and scales the peak. Those last steps need the
 * finished mix, because every addition before them can change the offset and the peak.
 */
#include "music_render.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

struct Mixer {
  Stereo out;
  explicit Mixer(double seconds) {
    out.left.assign(std::size_t(seconds * kMusicRate), 0.f);
    out.right.assign(out.left.size(), 0.f);
  }
  // Equal-power panning.
  void Add(const Buffer& b, double level, double pan) {
    // Maps pan -1..1 to an angle of 0 to 90 degrees. Pan 0 gives 45 degrees and about 0.707 on
    // each side; the squares of the two gains add up to 1 at any pan.
    const double angle = (pan + 1) * 0.25 * 3.14159265358979;
    const float l = float(level * std::cos(angle)), r = float(level * std::sin(angle));
    const std::size_t n = std::min(b.samples.size(), out.left.size());
    for (std::size_t i = 0; i < n; ++i) {
      out.left[i] += l * b.samples[i];
      out.right[i] += r * b.samples[i];
    }
  }
};

// Notes are given 92 percent of their written length, so that repeated notes stay apart: two beats
// at 0.5 seconds a beat become 0.92 seconds, not 1.
Buffer RenderPart(const std::vector<Note>& notes, const Voice& voice, double secondsPerBeat, double seconds) {
  Buffer b(kMusicRate, seconds);
  for (const Note& n : notes)
    AddTone(b, n.beat * secondsPerBeat, n.beats * secondsPerBeat * 0.92, NoteFrequency(n.pitch), 1.0, voice);
  return b;
}

void RenderDrums(const Song& song, double seconds, Mixer& mixer) {
  // Two buffers, because the drums and the cymbals are mixed at different levels and on different
  // sides.
  Buffer kit(kMusicRate, seconds), cymbals(kMusicRate, seconds);
  // The seed goes up with each hit that takes one, so neighbouring hits get different seeds, while
  // the fixed start gives the same song the same seeds on each run.
  std::uint32_t seed = 100;
  for (const DrumHit& hit : song.drums) {
    const double t = hit.beat * song.SecondsPerBeat();
    switch (hit.drum) {
      case Drum::Kick:
        AddKick(kit, t, hit.velocity);
        break;
      case Drum::Snare:
        AddSnare(kit, t, 0.6 * hit.velocity, ++seed);
        break;
      case Drum::Hat:
        AddHat(cymbals, t, 0.25 * hit.velocity, false, ++seed);
        break;
      case Drum::OpenHat:
        AddHat(cymbals, t, 0.25 * hit.velocity, true, ++seed);
        break;
      case Drum::Crash:
        AddCrash(cymbals, t, 0.3 * hit.velocity, ++seed);
        break;
    }
  }
  mixer.Add(kit, 0.55, -0.05);
  mixer.Add(cymbals, 0.5, 0.35);
}

// A looping song's last notes ring on into its start.
void FoldTail(std::vector<float>& channel, std::size_t length) {
  // The remainder lets a tail longer than the loop wrap more than once: with length 10, sample 23
  // is added to sample 3.
  for (std::size_t i = length; i < channel.size(); ++i) channel[(i - length) % length] += channel[i];
  channel.resize(length);
}

}  // namespace

// The last two numbers of each line are level and pan; the inner braces before them make up the
// Voice. The bass stays in the centre and the others are spread to the sides, so the parts do not
// pile up in one place.
Band PopBand() {
  Band band;
  band.lead = {{Wave::Pulse, {0.005, 0.12, 0.65, 0.06}, 0.12, 5.5, 0.18, 0.45}, 0.30, 0.1};
  band.lowLead = {{Wave::Organ, {0.01, 0.1, 0.8, 0.08}}, 0.18, -0.2};
  band.bass = {{Wave::Saw, {0.004, 0.12, 0.5, 0.04}, 0, 0, 0, 0.18}, 0.42, 0};
  band.chords = {{Wave::Organ, {0.004, 0.08, 0.4, 0.05}}, 0.08, -0.45};
  band.pad = {{Wave::Saw, {0.3, 0.5, 0.7, 0.4}, 0.08, 4.5, 0.3, 0.2}, 0.05, 0.4};
  return band;
}

Band BrassBand() {
  Band band;
  band.lead = {{Wave::Saw, {0.025, 0.15, 0.75, 0.08}, 0.15, 5.5, 0.25, 0.42}, 0.28, 0.15};
  band.lowLead = {{Wave::Saw, {0.03, 0.15, 0.7, 0.08}, 0.1, 5.0, 0.25, 0.32}, 0.18, -0.25};
  band.bass = {{Wave::Triangle, {0.01, 0.2, 0.7, 0.08}}, 0.5, 0};
  band.chords = {{Wave::Saw, {0.02, 0.1, 0.6, 0.06}, 0, 0, 0, 0.35}, 0.08, -0.4};
  band.pad = {{Wave::Saw, {0.05, 0.6, 0.8, 1.0}, 0.12, 5.0, 0.2, 0.4}, 0.12, 0.3};
  return band;
}

// At 0.5 seconds a beat, a 60-second loop is rendered as 61 seconds and folded back to 60. A song
// that does not loop gets no extra room and ends at its written length.
Stereo RenderSong(const Song& song, const Band& band) {
  const double spb = song.SecondsPerBeat();
  const double length = song.lengthBeats * spb;
  // Room for the ring of the last notes, folded over the start of a loop.
  const double seconds = song.loops ? length + 2 * spb : length;
  Mixer mixer(seconds);
  auto part = [&](const std::vector<Note>& notes, const Instrument& instrument) {
    if (!notes.empty())
      mixer.Add(RenderPart(notes, instrument.voice, spb, seconds), instrument.level, instrument.pan);
  };
  part(song.lead, band.lead);
  part(song.lowLead, band.lowLead);
  part(song.bass, band.bass);
  part(song.chords, band.chords);
  part(song.pad, band.pad);
  RenderDrums(song, seconds, mixer);
  if (song.loops) {
    // Folding comes before the peak is measured, since adding the tail to the start can make it
    // louder.
    const auto samples = std::size_t(std::llround(length * kMusicRate));
    FoldTail(mixer.out.left, samples);
    FoldTail(mixer.out.right, samples);
  }
  RemoveDc(mixer.out.left, kMusicRate);
  RemoveDc(mixer.out.right, kMusicRate);
  // One gain for both channels keeps the stereo picture.
  float largest = 0;
  for (std::size_t i = 0; i < mixer.out.left.size(); ++i)
    largest = std::max({largest, std::fabs(mixer.out.left[i]), std::fabs(mixer.out.right[i])});
  // A peak of 1.78 gives a gain of 0.5, so the loudest sample ends at 0.89, a little below full
  // scale. Silence keeps gain 1, which avoids dividing by zero.
  const float gain = largest > 0 ? 0.89f / largest : 1.f;
  for (float& s : mixer.out.left) s *= gain;
  for (float& s : mixer.out.right) s *= gain;
  // The sound is a member of the mixer, so without the move it would be copied.
  return std::move(mixer.out);
}

}  // namespace assetgen
