// The game's ten sound effects: each plays on the channel of its number,
// loaded at start-up from the file of the same position.
#pragma once

#include "platform/platform.h"

namespace nurariko {

inline constexpr int kShotSound = 0;        // a bullet leaves the shark
inline constexpr int kCaptureSound = 1;     // a bullet catches a ball
inline constexpr int kRightSound = 2;       // a right row
inline constexpr int kStreakSound = 3;      // a right row that completes a streak
inline constexpr int kWrongSound = 4;       // a wrong row
inline constexpr int kGameClearSound = 5;   // the last stage cleared
inline constexpr int kGameOverSound = 6;    // the shark destroyed
inline constexpr int kSharkHitSound = 7;    // a ball bumps into the shark
inline constexpr int kSharkBlastSound = 8;  // the shark's blast
inline constexpr int kStageClearSound = 9;  // a stage cleared

inline constexpr const char* kSoundFiles[SoundSystem::kChannels] = {
    "shoot.wav",     "hit.wav",      "seikai.wav",   "renzokuseikai.wav", "fuseikai.wav",
    "gameclear.wav", "gameover.wav", "same_hit.wav", "same_shometu.wav",  "stageclear.wav"};

}  // namespace nurariko
