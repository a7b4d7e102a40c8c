#include "platform/sdl/music_stream.h"

#include <SDL.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace nurariko {

namespace {

constexpr int kBlockFrames = 1024;
// How often a thread whose ring is full looks again: far shorter than the ring.
constexpr auto kRecheck = std::chrono::milliseconds(10);

}  // namespace

int MixerFormat::FrameBytes() const { return int(SDL_AUDIO_BITSIZE(format)) / 8 * channels; }

std::unique_ptr<MusicStream> MusicStream::Start(std::unique_ptr<SoundSource> source, const MixerFormat& out) {
  if (!source || source->Rate() <= 0 || out.FrameBytes() <= 0 || out.frequency <= 0) return nullptr;
  std::unique_ptr<MusicStream> stream(new MusicStream(std::move(source), out));
  stream->converter_ =
      SDL_NewAudioStream(AUDIO_F32SYS, 2, stream->rate_, out.format, Uint8(out.channels), out.frequency);
  if (!stream->converter_) return nullptr;
  // An SDL thread, so that SDL frees what it keeps per thread when it ends.
  stream->thread_ = SDL_CreateThread(&MusicStream::Run, "music decoder", stream.get());
  if (!stream->thread_) return nullptr;
  return stream;
}

MusicStream::MusicStream(std::unique_ptr<SoundSource> source, const MixerFormat& out)
    : source_(std::move(source)),
      out_(out),
      rate_(source_->Rate()),
      ring_(std::size_t(kAheadSeconds * out.frequency) * std::size_t(out.FrameBytes())) {}

MusicStream::~MusicStream() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_) SDL_WaitThread(thread_, nullptr);
  if (converter_) SDL_FreeAudioStream(converter_);
}

void MusicStream::Read(std::uint8_t* out, int bytes) {
  const std::size_t got = ring_.Read(out, std::size_t(bytes));
  std::memset(out + got, 0, std::size_t(bytes) - got);
}

std::int64_t MusicStream::DecodedMs() const { return decodedFrames_.load() * 1000 / rate_; }

int MusicStream::Run(void* stream) {
  static_cast<MusicStream*>(stream)->Decode();
  return 0;
}

void MusicStream::Decode() {
  std::vector<float> block(std::size_t(kBlockFrames) * 2);
  while (!Stopping()) {
    // Converted sound the ring had no room for waits in the converter.
    if (!MoveConverted() || drained_.load()) {
      // A full ring leaves time to find out what the decoder cannot know yet.
      if (!surveyed_) {
        surveyed_ = true;
        surveyedMs_.store(source_->Survey(), std::memory_order_release);
        continue;
      }
      WaitABit();
      continue;
    }
    if (ended_.load()) {
      drained_.store(true, std::memory_order_release);
      continue;
    }
    const int frames = source_->Decode(block.data(), kBlockFrames);
    if (frames > 0 && SDL_AudioStreamPut(converter_, block.data(), frames * 2 * int(sizeof(float))) == 0) {
      decodedFrames_ += frames;
    } else {
      SDL_AudioStreamFlush(converter_);
      ended_.store(true, std::memory_order_release);
    }
  }
}

// Moves whole frames from the converter into the ring; true when the
// converter is empty afterwards.
bool MusicStream::MoveConverted() {
  std::uint8_t scratch[8192];
  const int frameBytes = out_.FrameBytes();
  const int chunk = int(sizeof scratch) / frameBytes * frameBytes;
  for (;;) {
    const int available = SDL_AudioStreamAvailable(converter_);
    if (available <= 0) return true;
    const int room = int(ring_.Free()) / frameBytes * frameBytes;
    const int n = std::min({available, room, chunk});
    if (n <= 0) return false;
    const int got = SDL_AudioStreamGet(converter_, scratch, n);
    if (got <= 0) return true;  // nothing to be had: let the decoder go on
    ring_.Write(scratch, std::size_t(got));
  }
}

bool MusicStream::Stopping() {
  const std::lock_guard lock(mutex_);
  return stop_;
}

void MusicStream::WaitABit() {
  std::unique_lock lock(mutex_);
  wake_.wait_for(lock, kRecheck, [this] { return stop_; });
}

}  // namespace nurariko
