// A piece of music decoded ahead on a thread of its own into a ring of a
// second and a half, so that the sound device's callback only copies: a
// decoder that waits for a slow disk, or a synthesiser loading its sound
// font, never holds up the effects mixed in the same callback.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/sdl/sound_ring.h"

struct SDL_Thread;
struct _SDL_AudioStream;

namespace nurariko {

// What a piece is decoded from; called on the stream's thread only.
class SoundSource {
 public:
  virtual ~SoundSource() = default;
  // Interleaved stereo frames of float samples at this rate.
  virtual int Rate() const = 0;
  // Up to `frames` frames into `out`; 0 once the piece has ended (or failed).
  virtual int Decode(float* out, int frames) = 0;
  // The piece's whole length in milliseconds, if the source can find it out
  // beside decoding; 0 if not. Called once, when the ring is first full.
  virtual std::int64_t Survey() { return 0; }
};

// The mixer's sample rate, SDL sample format and channel count.
struct MixerFormat {
  int frequency = 0;
  std::uint16_t format = 0;
  int channels = 0;
  int FrameBytes() const;
};

class MusicStream {
 public:
  static constexpr double kAheadSeconds = 1.5;

  // Starts decoding from the piece's beginning; nothing when the thread or
  // the converter cannot be had.
  static std::unique_ptr<MusicStream> Start(std::unique_ptr<SoundSource> source, const MixerFormat& out);
  // Stops the thread, waiting for a decode under way.
  ~MusicStream();
  MusicStream(const MusicStream&) = delete;
  MusicStream& operator=(const MusicStream&) = delete;

  // The sound device's side: what is decoded, silence for the rest. Never waits.
  void Read(std::uint8_t* out, int bytes);
  // The piece has ended and every byte of it has been read.
  bool Finished() const { return drained_.load(std::memory_order_acquire) && ring_.Held() == 0; }
  // The decoder has reached the piece's end; from then on DecodedMs is its length.
  bool SourceEnded() const { return ended_.load(std::memory_order_acquire); }
  std::int64_t DecodedMs() const;
  // What the source's survey found, once it has run; 0 before or without one.
  std::int64_t SurveyedMs() const { return surveyedMs_.load(std::memory_order_acquire); }

 private:
  MusicStream(std::unique_ptr<SoundSource> source, const MixerFormat& out);
  static int Run(void* stream);
  void Decode();
  bool MoveConverted();
  bool Stopping();
  void WaitABit();

  std::unique_ptr<SoundSource> source_;
  MixerFormat out_;
  int rate_;
  SoundRing ring_;
  _SDL_AudioStream* converter_ = nullptr;
  SDL_Thread* thread_ = nullptr;

  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;  // under mutex_

  std::atomic<std::int64_t> decodedFrames_{0};
  std::atomic<bool> ended_{false};
  std::atomic<bool> drained_{false};
  bool surveyed_ = false;  // the stream's thread only
  std::atomic<std::int64_t> surveyedMs_{0};
};

}  // namespace nurariko
