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

// The game reckons an MP3 piece's length in whole seconds, from its frames,
// and starts a repeating piece again one second after that many seconds. A
// loop whose frames run a little past a whole second is therefore followed
// by nearly a second of silence. This cuts a loop of about a whole number of
// seconds so that its encoded frames end just short of it (the last few
// hundredths of the loop go, faded out): the repeat then follows at once.
void FitLoopToWholeSeconds(Stereo& sound);

}  // namespace assetgen
