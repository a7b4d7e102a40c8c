// The two pieces the game ships: the background tune and the fanfare.
#pragma once

#include "score.h"

namespace assetgen {

// "tamsu01.mp3": a cheerful loop of a little over a minute.
Song BackgroundTune();
// "parade.mp3": the fanfare after the game is cleared, about half a minute.
Song Fanfare();

}  // namespace assetgen
