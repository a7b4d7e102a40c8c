#include "platform/sdl/sdl_mp3_stream.h"

#include <mpg123.h>
#include <unistd.h>

#include "platform/music/mp3_duration.h"

namespace nurariko {

Mp3Source::~Mp3Source() {
  if (decoder_) {
    mpg123_close(decoder_);
    mpg123_delete(decoder_);
  }
}

bool Mp3Source::OpenDecoder() {
  decoder_ = mpg123_new(nullptr, nullptr);
  if (!decoder_) return false;
  // Tags are skipped, not read into memory, and the end of the file is never
  // sought: the length is what the decoder finds when it gets there.
  mpg123_param(decoder_, MPG123_FLAGS,
               MPG123_QUIET | MPG123_GAPLESS | MPG123_FORCE_STEREO | MPG123_SKIP_ID3V2 | MPG123_NO_PEEK_END,
               0);
  mpg123_format_none(decoder_);
  return mpg123_format(decoder_, rate_, MPG123_STEREO, MPG123_ENC_FLOAT_32) == MPG123_OK &&
         ::lseek(fd_, 0, SEEK_SET) == 0 && mpg123_open_fd(decoder_, fd_) == MPG123_OK;
}

std::int64_t Mp3Source::Survey() { return counted_ ? 0 : Mp3FramesDurationMs(fd_); }

int Mp3Source::Decode(float* out, int frames) {
  if (failed_ || (!decoder_ && !OpenDecoder())) {
    failed_ = true;
    return 0;
  }
  const std::size_t frameBytes = 2 * sizeof(float);
  // A new format is announced once, before the first block.
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::size_t decoded = 0;
    const int result = mpg123_read(decoder_, out, std::size_t(frames) * frameBytes, &decoded);
    if (decoded > 0) return int(decoded / frameBytes);
    if (result != MPG123_NEW_FORMAT) break;
  }
  // The end, or a fault that ends the piece early.
  failed_ = true;
  return 0;
}

}  // namespace nurariko
