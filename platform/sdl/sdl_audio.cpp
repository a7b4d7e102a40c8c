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

std::string FindSoundFont() {
  static constexpr const char* kCandidates[] = {
      "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
      "/usr/share/soundfonts/default.sf2",    "/usr/share/soundfonts/FluidR3_GM.sf2",
      "/usr/share/sounds/sf3/default-GM.sf3",
  };
  std::error_code ec;
  for (const char* path : kCandidates)
    if (std::filesystem::is_regular_file(path, ec)) return path;
  return {};
}

SdlAudio::SdlAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  // MIDI pieces are synthesised; the sound font must be known before the
  // MIDI decoder starts.
  if (const std::string font = FindSoundFont(); !font.empty()) Mix_SetSoundFonts(font.c_str());
  Mix_Init(MIX_INIT_MID);
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    SDL_Log("No sound: %s", Mix_GetError());
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kMixChannels);
  // Channels are only ever named, never picked by the mixer.
  Mix_ReserveChannels(kMixChannels);
  SetMixVolumes();
}

// Every piece and effect peaks near full scale, and the mixer adds them up
// and cuts what goes past it: at full volume a capture, a verdict and a bump
// over the music crackle. The music goes 4 dB down and each effect further,
// as several of them sound at once; a busy minute of play then keeps 3 dB
// below full scale.
void SdlAudio::SetMixVolumes() {
  Mix_Volume(-1, kEffectsVolume);
  Mix_Volume(kMp3Channel, kMusicVolume);
  Mix_VolumeMusic(kMusicVolume);
}

SdlAudio::~SdlAudio() {
  if (open_) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
  }
  Mix_Quit();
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
