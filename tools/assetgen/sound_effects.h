// The game's ten sound effects.
#pragma once

#include <string>
#include <vector>

#include "synth.h"

namespace assetgen {

constexpr int kEffectRate = 22050;

struct SoundEffect {
  std::string fileName;  // e.g. "shoot.wav"
  Samples samples;       // at kEffectRate
};

std::vector<SoundEffect> MakeSoundEffects();

}  // namespace assetgen
