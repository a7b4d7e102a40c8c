// The sound device through SDL_mixer. Without a device everything that
// would sound stays silent and the game runs on.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/platform.h"

struct Mix_Chunk;

namespace nurariko {

class SdlAudio {
 public:
  // The game's ten effect channels 0..9, then one for the MP3 player, which
  // must sound beside them without taking one of theirs.
  static constexpr int kMp3Channel = SoundSystem::kChannels;
  static constexpr int kMixChannels = SoundSystem::kChannels + 1;

  SdlAudio();
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Mix volumes out of MIX_MAX_VOLUME (128): the MP3 and MIDI music, and each effect.
  static constexpr int kMusicVolume = 80;
  static constexpr int kEffectsVolume = 56;

  bool Open() const { return open_; }

 private:
  static void SetMixVolumes();

  bool open_ = false;
};

// The General MIDI sound font of the installed fluid-soundfont-gm (or another
// in the usual folders), or empty.
std::string FindSoundFont();

class SdlSound : public SoundSystem {
 public:
  explicit SdlSound(const SdlAudio& audio) : audio_(audio) {}
  ~SdlSound() override;

  SoundId LoadWave(const std::string& path) override;
  void AssignWave(int channel, SoundId sound) override;
  void PlayChannel(int channel) override;

 private:
  static bool ValidChannel(int channel) { return channel >= 0 && channel < kChannels; }

  const SdlAudio& audio_;
  std::vector<Mix_Chunk*> sounds_;  // by SoundId; null is a silent sound
  std::array<Mix_Chunk*, kChannels> channels_{};
};

}  // namespace nurariko
