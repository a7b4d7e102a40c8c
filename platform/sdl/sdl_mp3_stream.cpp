#include "platform/sdl/sdl_mp3_stream.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <mpg123.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace nurariko {

std::unique_ptr<Mp3Stream> Mp3Stream::Open(int fd, int sampleRate) {
  std::unique_ptr<Mp3Stream> stream(new Mp3Stream(fd));
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&frequency, &format, &channels)) return nullptr;
  stream->decoder_ = mpg123_new(nullptr, nullptr);
  if (!stream->decoder_) return nullptr;
  // Tags are skipped, not read into memory; the end of the file is never
  // sought, so opening reads nothing more than the head already read.
  mpg123_param(stream->decoder_, MPG123_FLAGS,
               MPG123_QUIET | MPG123_GAPLESS | MPG123_FORCE_STEREO | MPG123_SKIP_ID3V2 | MPG123_NO_PEEK_END, 0);
  mpg123_format_none(stream->decoder_);
  if (mpg123_format(stream->decoder_, sampleRate, MPG123_STEREO, MPG123_ENC_SIGNED_16) != MPG123_OK)
    return nullptr;
  stream->converted_ = SDL_NewAudioStream(AUDIO_S16SYS, 2, sampleRate, format, Uint8(channels), frequency);
  if (!stream->converted_ || !stream->Rewind()) return nullptr;
  return stream;
}

Mp3Stream::~Mp3Stream() {
  if (decoder_) {
    mpg123_close(decoder_);
    mpg123_delete(decoder_);
  }
  if (converted_) SDL_FreeAudioStream(converted_);
  ::close(fd_);
}

bool Mp3Stream::Rewind() {
  mpg123_close(decoder_);
  SDL_AudioStreamClear(converted_);
  ended_ = false;
  return ::lseek(fd_, 0, SEEK_SET) == 0 && mpg123_open_fd(decoder_, fd_) == MPG123_OK;
}

void Mp3Stream::Fill(std::uint8_t* out, int bytes) {
  std::array<unsigned char, 8192> block;
  while (!ended_ && SDL_AudioStreamAvailable(converted_) < bytes) {
    std::size_t decoded = 0;
    const int result = mpg123_read(decoder_, block.data(), block.size(), &decoded);
    const bool put = decoded == 0 || SDL_AudioStreamPut(converted_, block.data(), int(decoded)) == 0;
    // A new format is announced once, before the first block; anything else
    // that yields nothing is the end, or a fault that ends the piece early.
    if (!put || (result != MPG123_OK && result != MPG123_NEW_FORMAT) || (result == MPG123_OK && decoded == 0)) {
      ended_ = true;
      SDL_AudioStreamFlush(converted_);
    }
  }
  const int got = std::max(0, SDL_AudioStreamGet(converted_, out, bytes));
  std::memset(out + got, 0, std::size_t(bytes - got));
}

}  // namespace nurariko
