// One MP3 piece decoded a block at a time, as the mixer asks for sound, on
// the sound device's own thread: the game's thread only opens the file, and
// memory stays the same whatever the piece's length.
#pragma once

#include <cstdint>
#include <memory>

struct mpg123_handle_struct;
struct _SDL_AudioStream;

namespace nurariko {

class Mp3Stream {
 public:
  // Takes over `fd`, a file whose head was found playable at `sampleRate`
  // (and closes it, also when nothing comes of it). Needs the mixer open.
  static std::unique_ptr<Mp3Stream> Open(int fd, int sampleRate);
  ~Mp3Stream();
  Mp3Stream(const Mp3Stream&) = delete;
  Mp3Stream& operator=(const Mp3Stream&) = delete;

  // Back to the piece's beginning. Only while the mixer is not reading it.
  bool Rewind();
  // The next `bytes` of sound in the mixer's format; silence after the end.
  void Fill(std::uint8_t* out, int bytes);

 private:
  explicit Mp3Stream(int fd) : fd_(fd) {}

  int fd_;
  mpg123_handle_struct* decoder_ = nullptr;
  _SDL_AudioStream* converted_ = nullptr;  // the decoder's rate to the mixer's
  bool ended_ = false;
};

}  // namespace nurariko
