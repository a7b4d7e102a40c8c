// RIFF WAVE files, 16-bit PCM, mono.
#pragma once

#include <cstddef>
#include <vector>

#include "synth.h"

namespace assetgen {

// Samples outside -1..1 are clamped.
std::vector<std::byte> EncodeWav(const Samples& samples, int rate);

}  // namespace assetgen
