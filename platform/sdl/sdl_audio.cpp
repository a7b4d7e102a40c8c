#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>

#include "common/files.h"

namespace nurariko {

namespace {

// Far above any sound effect (16 MiB is a minute and a half of CD sound).
constexpr std::size_t kWaveFileCap = std::size_t(16) << 20;

}  // namespace

std::string FindSoundFont(std::span<const char* const> candidates) {
  std::error_code ec;
  for (const char* path : candidates)
    if (std::filesystem::is_regular_file(path, ec)) return path;
  return {};
}

SdlAudio::SdlAudio() : soundFont_(FindSoundFont()) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  // Mixed in floating point, which the mixer adds up without cutting at full
  // scale: the limiter on the master sees the true sum.
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_F32SYS, 2, 1024) != 0) {
    SDL_Log("No sound: %s", Mix_GetError());
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kMixChannels);
  // Channels are only ever named, never picked by the mixer.
  Mix_ReserveChannels(kMixChannels);
  SetMixVolumes();
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) && format == AUDIO_F32SYS) {
    limiter_ = std::make_unique<SoftLimiter>(frequency, channels);
    Mix_SetPostMix(&SdlAudio::Limit, limiter_.get());
  }
}

// Every piece and effect peaks near full scale; both play 4 dB down, which
// leaves the music alone as loud as players know it, and the sum of a busy
// moment is brought under full scale by the limiter.
void SdlAudio::SetMixVolumes() {
  Mix_Volume(-1, kEffectsVolume);
  Mix_Volume(kMp3Channel, kMusicVolume);
  Mix_Volume(kMidiChannel, kMusicVolume);
}

void SdlAudio::Limit(void* limiter, std::uint8_t* stream, int bytes) {
  static_cast<SoftLimiter*>(limiter)->Process(reinterpret_cast<float*>(stream), bytes / int(sizeof(float)));
}

SdlAudio::~SdlAudio() {
  if (open_) {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlSound::~SdlSound() {
  if (audio_.Open()) Mix_HaltChannel(-1);
  for (Mix_Chunk* chunk : sounds_)
    if (chunk) Mix_FreeChunk(chunk);
}

SoundSystem::SoundId SdlSound::LoadWave(const std::string& path) {
  // Read with a cap and decoded from memory: a FIFO or a device in the data
  // folder gives a silent sound instead of a hang.
  const auto bytes = audio_.Open() ? ReadFileBounded(path, kWaveFileCap) : std::nullopt;
  Mix_Chunk* chunk = nullptr;
  if (bytes) chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), int(bytes->size())), 1);
  sounds_.push_back(chunk);
  return SoundId(sounds_.size() - 1);
}

void SdlSound::AssignWave(int channel, SoundId sound) {
  if (!ValidChannel(channel)) return;
  channels_[std::size_t(channel)] =
      sound >= 0 && std::size_t(sound) < sounds_.size() ? sounds_[std::size_t(sound)] : nullptr;
}

void SdlSound::PlayChannel(int channel) {
  if (!ValidChannel(channel) || !audio_.Open()) return;
  // Playing on a named channel cuts off what it still sounds: a restart.
  if (Mix_Chunk* chunk = channels_[std::size_t(channel)]) Mix_PlayChannel(channel, chunk, 0);
}

}  // namespace nurariko
