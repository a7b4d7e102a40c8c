#include "platform/sdl/sdl_music.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <unistd.h>

#include "common/files.h"
#include "platform/music/midi_file.h"
#include "platform/music/mp3_duration.h"

namespace nurariko {

// ------------------------------------------------------------------ MP3 ----

SdlMp3Player::~SdlMp3Player() {
  Mp3Close();
  if (silenceChunk_) Mix_FreeChunk(silenceChunk_);
}

void SdlMp3Player::Mp3Open(const std::string& path, Mp3Info& info) {
  Mp3Close();
  const int fd = OpenRegularFile(path);
  const Mp3Head head = ReadMp3Head(fd);
  info.Mp3Seconds = WholeSeconds(head.durationMs);
  if (fd < 0) return;
  if (head.durationMs <= 0 || !audio_.Open()) {
    ::close(fd);
    return;
  }
  stream_ = Mp3Stream::Open(fd, head.sampleRate);
}

void SdlMp3Player::Mp3Play() {
  Halt();
  if (!stream_ || !stream_->Rewind() || !StartSilence()) return;
  Mix_RegisterEffect(SdlAudio::kMp3Channel, &SdlMp3Player::Feed, nullptr, stream_.get());
}

void SdlMp3Player::Mp3Stop() { Halt(); }

void SdlMp3Player::Mp3Close() {
  Halt();
  stream_.reset();
}

void SdlMp3Player::Mp3Free() { Mp3Close(); }

void SdlMp3Player::Feed(int, void* sound, int bytes, void* stream) {
  static_cast<Mp3Stream*>(stream)->Fill(static_cast<std::uint8_t*>(sound), bytes);
}

bool SdlMp3Player::StartSilence() {
  if (!silenceChunk_) {
    // Whole sample frames: the mixer hands the decoder whole frames only then.
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels)) return false;
    silence_.assign(std::size_t(1024 * channels * SDL_AUDIO_BITSIZE(format) / 8), 0);
    silenceChunk_ = Mix_QuickLoad_RAW(silence_.data(), Uint32(silence_.size()));
  }
  return silenceChunk_ && Mix_PlayChannel(SdlAudio::kMp3Channel, silenceChunk_, -1) == SdlAudio::kMp3Channel;
}

// Under the mixer's lock: once it returns, the decoder is no longer called.
void SdlMp3Player::Halt() {
  if (audio_.Open()) Mix_HaltChannel(SdlAudio::kMp3Channel);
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
