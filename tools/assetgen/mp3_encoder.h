// MP3 encoding with fixed settings (44.1 kHz stereo, CBR 128 kbit/s, no tags),
// so the same sound always gives the same bytes.
#pragma once

#include <cstddef>
#include <vector>

#include "music_render.h"

namespace assetgen {

// Throws std::runtime_error when the encoder refuses the sound.
std::vector<std::byte> EncodeMp3(const Stereo& sound);

}  // namespace assetgen
