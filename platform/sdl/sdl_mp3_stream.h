// One MP3 piece as a sound source: decoded from its beginning, a block at a
// time, on the music stream's thread. Memory stays the same whatever the
// piece's length, and the game's thread never touches the decoder.
#pragma once

#include "platform/sdl/music_stream.h"

struct mpg123_handle_struct;

namespace nurariko {

class Mp3Source : public SoundSource {
 public:
  // Reads `fd` (kept open by the caller while the source lives) from its
  // start, a file whose head was found playable at `sampleRate`; `counted`:
  // the head holds the encoder's frame count, there is nothing to survey.
  Mp3Source(int fd, int sampleRate, bool counted) : fd_(fd), rate_(sampleRate), counted_(counted) {}
  ~Mp3Source() override;
  Mp3Source(const Mp3Source&) = delete;
  Mp3Source& operator=(const Mp3Source&) = delete;

  int Rate() const override { return rate_; }
  int Decode(float* out, int frames) override;
  // Without a frame count in the head, the frames are counted through the
  // file (by pread, beside the decoder's reading).
  std::int64_t Survey() override;

 private:
  bool OpenDecoder();

  int fd_;
  int rate_;
  bool counted_;
  mpg123_handle_struct* decoder_ = nullptr;
  bool failed_ = false;
};

}  // namespace nurariko
