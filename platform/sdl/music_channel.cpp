#include "platform/sdl/music_channel.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace nurariko {

MusicChannel::~MusicChannel() {
  Stop();
  if (silenceChunk_) Mix_FreeChunk(silenceChunk_);
}

bool MusicChannel::Format(MixerFormat& out) const {
  if (!audio_.Open()) return false;
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&frequency, &format, &channels)) return false;
  out = MixerFormat{frequency, format, channels};
  return true;
}

void MusicChannel::Play(std::unique_ptr<MusicStream> stream) {
  Stop();
  MixerFormat format;
  if (!stream || !Format(format) || !StartSilence(format)) return;
  stream_ = std::move(stream);
  Mix_RegisterEffect(channel_, &MusicChannel::Feed, nullptr, stream_.get());
}

void MusicChannel::Pause() {
  if (stream_) Mix_Pause(channel_);
}

void MusicChannel::Resume() {
  if (stream_) Mix_Resume(channel_);
}

// Halting takes the mixer's lock: once it returns, the stream is no longer
// read and may go.
void MusicChannel::Stop() {
  if (audio_.Open()) Mix_HaltChannel(channel_);
  stream_.reset();
}

void MusicChannel::Feed(int, void* sound, int bytes, void* stream) {
  static_cast<MusicStream*>(stream)->Read(static_cast<std::uint8_t*>(sound), bytes);
}

bool MusicChannel::StartSilence(const MixerFormat& format) {
  if (!silenceChunk_) {
    // Whole sample frames: the mixer hands the effect whole frames only then.
    silence_.assign(std::size_t{1024} * std::size_t(format.FrameBytes()), 0);
    silenceChunk_ = Mix_QuickLoad_RAW(silence_.data(), Uint32(silence_.size()));
  }
  return silenceChunk_ && Mix_PlayChannel(channel_, silenceChunk_, -1) == channel_;
}

}  // namespace nurariko
