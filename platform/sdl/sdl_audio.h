// The sound device through SDL_mixer. Without a device everything that
// would sound stays silent and the game runs on.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/music/soft_limiter.h"
#include "platform/platform.h"

struct Mix_Chunk;

namespace nurariko {

class SdlAudio {
 public:
  // The game's ten effect channels 0..9, then one for each music player,
  // which must sound beside them without taking one of theirs.
  static constexpr int kMp3Channel = SoundSystem::kChannels;
  static constexpr int kMidiChannel = SoundSystem::kChannels + 1;
  static constexpr int kMixChannels = SoundSystem::kChannels + 2;

  SdlAudio();
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Mix volumes out of MIX_MAX_VOLUME (128): music and effects alike, as
  // they were made to sound together; the master's limiter keeps their sum
  // below full scale.
  static constexpr int kMusicVolume = 80;
  static constexpr int kEffectsVolume = kMusicVolume;

  bool Open() const { return open_; }
  // The General MIDI sound font MIDI pieces are played with; empty when none is installed.
  const std::string& SoundFont() const { return soundFont_; }

 private:
  static void SetMixVolumes();
  static void Limit(void* limiter, std::uint8_t* stream, int bytes);

  bool open_ = false;
  std::string soundFont_;
  std::unique_ptr<SoftLimiter> limiter_;
};

// The sound fonts looked for, smallest first: a compact font sounds well
// enough for background music and costs a few megabytes instead of a hundred
// and fifty.
inline constexpr const char* kSoundFonts[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",   "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf3/default-GM.sf3",
    "/usr/share/soundfonts/default.sf2",
};
// The first of `candidates` that is a regular file, or empty.
std::string FindSoundFont(std::span<const char* const> candidates = kSoundFonts);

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
