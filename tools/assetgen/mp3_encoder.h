// MP3 encoding with fixed settings (44.1 kHz stereo, CBR 128 kbit/s, no tags),
// so the same sound always gives the same bytes.
#pragma once

#include <cstddef>
#include <vector>

#include "music_render.h"

namespace assetgen {

// Throws std::runtime_error when the encoder refuses the sound. With
// `lengthHeader` the first frame is the encoder's length header (its frame
// count, delay and padding), as most encoders write one; the game's own music
// has none.
std::vector<std::byte> EncodeMp3(const Stereo& sound, bool lengthHeader = false);

}  // namespace assetgen
