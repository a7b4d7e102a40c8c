// Turns a song's note data into stereo sound with a band of synthesized
// instruments.
#pragma once

#include <vector>

#include "score.h"
#include "synth.h"

namespace assetgen {

constexpr int kMusicRate = 44100;

struct Instrument {
  Voice voice;
  double level = 0.3;
  double pan = 0;  // -1 left .. 1 right
};

struct Band {
  Instrument lead, lowLead, bass, chords, pad;
};
Band PopBand();    // chiptune-flavoured lead, organ stabs, bouncy bass
Band BrassBand();  // brassy lead and chords, tuba bass

struct Stereo {
  int rate = kMusicRate;
  std::vector<float> left, right;
  double Seconds() const { return double(left.size()) / rate; }
};

Stereo RenderSong(const Song& song, const Band& band);

}  // namespace assetgen
