#include "platform/sdl/sdl_music.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>

#include "platform/music/midi_file.h"
#include "platform/music/mp3_duration.h"

namespace nurariko {
namespace {

// Changes when the file is replaced or rewritten; 0 when it cannot be read.
std::int64_t FileStamp(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return 0;
  const auto time = std::filesystem::last_write_time(path, ec);
  if (ec) return 0;
  return std::int64_t(time.time_since_epoch().count()) ^ (std::int64_t(size) << 1);
}

}  // namespace

// ------------------------------------------------------------------ MP3 ----

SdlMp3Player::~SdlMp3Player() { ReleaseDecoded(); }

void SdlMp3Player::Mp3Open(const std::string& path, Mp3Info& info) {
  Halt();
  open_ = false;
  const std::int64_t ms = Mp3FileDurationMs(path);
  info.Mp3Seconds = WholeSeconds(ms);
  if (ms <= 0 || !audio_.Open()) return;

  const std::int64_t stamp = FileStamp(path);
  if (!decoded_ || decodedPath_ != path || decodedStamp_ != stamp) {
    ReleaseDecoded();
    decoded_ = Mix_LoadWAV(path.c_str());
    decodedPath_ = path;
    decodedStamp_ = stamp;
  }
  open_ = decoded_ != nullptr;
}

void SdlMp3Player::Mp3Play() {
  if (open_ && decoded_) Mix_PlayChannel(SdlAudio::kMp3Channel, decoded_, 0);
}

void SdlMp3Player::Mp3Stop() { Halt(); }

void SdlMp3Player::Mp3Close() {
  Halt();
  open_ = false;
}

void SdlMp3Player::Mp3Free() {
  Mp3Close();
  ReleaseDecoded();
}

void SdlMp3Player::Halt() {
  if (audio_.Open()) Mix_HaltChannel(SdlAudio::kMp3Channel);
}

void SdlMp3Player::ReleaseDecoded() {
  if (decoded_) {
    Halt();
    Mix_FreeChunk(decoded_);
  }
  decoded_ = nullptr;
  decodedPath_.clear();
  decodedStamp_ = 0;
}

// ----------------------------------------------------------------- MIDI ----

SdlMidiPlayer::~SdlMidiPlayer() { MidiClose(); }

bool SdlMidiPlayer::MidiOpen(const std::string& path) {
  MidiClose();
  if (!LooksLikeMidiFile(path)) return false;
  state_ = State::AtStart;
  // A piece the synthesiser cannot load (no sound device, no sound font)
  // still opens: it is silent, as every sound is without a device.
  if (audio_.Open()) {
    loading_ = true;
    loaded_.store(false);
    loadingPath_ = path;
    loader_ = SDL_CreateThread(&SdlMidiPlayer::Load, "midi loader", this);
    if (!loader_) Load(this);  // no thread to be had: load it here
  }
  return true;
}

int SdlMidiPlayer::Load(void* player) {
  auto* self = static_cast<SdlMidiPlayer*>(player);
  self->loadedMusic_ = Mix_LoadMUS(self->loadingPath_.c_str());
  self->loaded_.store(true, std::memory_order_release);
  return 0;
}

void SdlMidiPlayer::JoinLoader() {
  if (loader_) SDL_WaitThread(loader_, nullptr);
  loader_ = nullptr;
}

void SdlMidiPlayer::MidiPlay() {
  CollectLoaded();
  if (loading_) {
    if (state_ == State::AtStart) state_ = State::Playing;  // starts once loaded
    return;
  }
  if (!music_) return;
  if (state_ == State::Paused) {
    Mix_ResumeMusic();
    state_ = State::Playing;
  } else if (state_ == State::AtStart) {
    if (Mix_PlayMusic(music_, 0) == 0) state_ = State::Playing;
  }
  // Playing: it goes on. Ended: the position is at the end, nothing to play
  // until the piece is rewound.
}

void SdlMidiPlayer::MidiStop() {
  CollectLoaded();
  if (state_ != State::Playing) return;
  if (loading_) {
    state_ = State::AtStart;  // it never started
  } else if (Sounding()) {
    Mix_PauseMusic();
    state_ = State::Paused;
  } else {
    state_ = State::Ended;
  }
}

void SdlMidiPlayer::MidiRewind() {
  CollectLoaded();
  if (music_) Mix_HaltMusic();
  state_ = State::AtStart;
}

bool SdlMidiPlayer::MidiIsPlaying() {
  CollectLoaded();
  if (loading_) return state_ == State::Playing;
  return state_ == State::Playing && Sounding();
}

void SdlMidiPlayer::MidiClose() {
  JoinLoader();
  if (loading_) {
    music_ = loadedMusic_;
    loadedMusic_ = nullptr;
    loading_ = false;
  }
  if (music_) {
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
  }
  music_ = nullptr;
  state_ = State::AtStart;
}

void SdlMidiPlayer::CollectLoaded() {
  if (!loading_ || !loaded_.load(std::memory_order_acquire)) return;
  JoinLoader();
  loading_ = false;
  music_ = loadedMusic_;
  loadedMusic_ = nullptr;
  if (state_ == State::Playing) {
    state_ = State::AtStart;
    MidiPlay();
  }
}

bool SdlMidiPlayer::Sounding() const { return music_ && Mix_PlayingMusic() && !Mix_PausedMusic(); }

}  // namespace nurariko
