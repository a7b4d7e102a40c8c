// A mixer channel that plays a music stream: the channel plays endless
// silence, and the stream's sound replaces it on its way into the mix, so the
// channel's volume applies and halting the channel is what stops the stream
// being read. The MP3 and the MIDI player have one each.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sdl/music_stream.h"
#include "platform/sdl/sdl_audio.h"

namespace nurariko {

class MusicChannel {
 public:
  MusicChannel(const SdlAudio& audio, int channel) : audio_(audio), channel_(channel) {}
  ~MusicChannel();
  MusicChannel(const MusicChannel&) = delete;
  MusicChannel& operator=(const MusicChannel&) = delete;

  // The format streams must be made in; nothing without a sound device.
  bool Format(MixerFormat& out) const;
  // Stops what played and plays `stream` from where it stands.
  void Play(std::unique_ptr<MusicStream> stream);
  void Pause();
  void Resume();
  // Halts the channel and ends the stream (waiting for a decode under way).
  void Stop();
  const MusicStream* Stream() const { return stream_.get(); }

 private:
  static void Feed(int channel, void* sound, int bytes, void* stream);
  bool StartSilence(const MixerFormat& format);

  const SdlAudio& audio_;
  const int channel_;
  std::unique_ptr<MusicStream> stream_;
  std::vector<std::uint8_t> silence_;
  Mix_Chunk* silenceChunk_ = nullptr;
};

}  // namespace nurariko
