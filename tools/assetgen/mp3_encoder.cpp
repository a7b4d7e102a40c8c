/*
 * Encodes stereo samples to MP3 with LAME, and trims a loop beforehand so that its frames end just
 * before a whole second. FitLoopToWholeSeconds changes the sound in place and must run before
 * EncodeMp3, which feeds the samples in chunks, flushes the encoder and, if asked, fills in the
 * length header at the end.
 */
#include "mp3_encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace assetgen {
namespace {

constexpr std::size_t kFrameSamples = 1152;
// The encoder puts this much silence before the sound, and at least this
// much after it, to whole frames.
constexpr std::size_t kEncoderDelay = 576, kEncoderMinPadding = 576;
constexpr double kFadeSeconds = 0.01;

}  // namespace

// A loop of 30.02 seconds at 44100 Hz rounds to 30 seconds, or 1323000 samples. 1148 whole frames,
// 1322496 samples, fit below that, and taking off the encoder's 1152 samples of silence leaves
// 1321344 to keep.
void FitLoopToWholeSeconds(Stereo& sound) {
  const auto seconds = std::size_t(std::llround(sound.Seconds()));
  // The minus one keeps the frames strictly short of the second. 32 seconds at 44100 Hz is exactly
  // 1225 frames, and this gives 1224.
  const std::size_t frames = (seconds * std::size_t(sound.rate) - 1) / kFrameSamples;
  const std::size_t keep = frames * kFrameSamples - kEncoderDelay - kEncoderMinPadding;
  // A sound that is already short enough is left alone, never lengthened.
  if (keep >= sound.left.size()) return;
  sound.left.resize(keep);
  sound.right.resize(keep);
  const auto fade = std::size_t(kFadeSeconds * sound.rate);
  // Runs backwards from the end: the last sample gets gain 0 and the gain rises towards 1 over 441
  // samples at 44100 Hz, so the cut does not click.
  for (std::size_t i = 0; i < fade && i < keep; ++i) {
    const float gain = float(i) / float(fade);
    sound.left[keep - 1 - i] *= gain;
    sound.right[keep - 1 - i] *= gain;
  }
}

// Both channels must have the same length, as the left one alone sets how many samples are read.
std::vector<std::byte> EncodeMp3(const Stereo& sound, bool lengthHeader) {
  std::unique_ptr<lame_global_flags, decltype(&lame_close)> lame(lame_init(), lame_close);
  if (!lame) throw std::runtime_error("cannot start the MP3 encoder");
  lame_set_in_samplerate(lame.get(), sound.rate);
  lame_set_out_samplerate(lame.get(), sound.rate);
  lame_set_num_channels(lame.get(), 2);
  lame_set_mode(lame.get(), JOINT_STEREO);
  lame_set_VBR(lame.get(), vbr_off);
  lame_set_brate(lame.get(), 128);
  lame_set_quality(lame.get(), 5);
  lame_set_bWriteVbrTag(lame.get(), lengthHeader ? 1 : 0);
  lame_set_write_id3tag_automatic(lame.get(), 0);
  if (lame_init_params(lame.get()) < 0) throw std::runtime_error("the MP3 encoder refused its settings");

  std::vector<std::byte> out;
  constexpr int kChunk = 8192;
  // LAME's worst case for one call is 1.25 bytes per sample plus 7200, here 17440 bytes.
  std::vector<unsigned char> buffer(kChunk * 5 / 4 + 7200);
  // A negative count is an error code. Zero is normal, since the encoder holds samples back until
  // it has enough for a frame.
  auto append = [&](int written) {
    if (written < 0) throw std::runtime_error("MP3 encoding failed");
    const auto* bytes = reinterpret_cast<const std::byte*>(buffer.data());
    out.insert(out.end(), bytes, bytes + written);
  };
  for (std::size_t at = 0; at < sound.left.size(); at += kChunk) {
    const int n = int(std::min<std::size_t>(kChunk, sound.left.size() - at));
    append(lame_encode_buffer_ieee_float(lame.get(), sound.left.data() + at, sound.right.data() + at, n,
                                         buffer.data(), int(buffer.size())));
  }
  append(lame_encode_flush(lame.get(), buffer.data(), int(buffer.size())));
  if (lengthHeader) {
    // The encoder kept the first frame free for the header it can fill in
    // only now, knowing the frame count.
    const std::size_t size = lame_get_lametag_frame(lame.get(), buffer.data(), buffer.size());
    // The size is checked against the output too, because the copy overwrites bytes already there
    // and must not run past them.
    if (size == 0 || size > out.size()) throw std::runtime_error("the MP3 encoder wrote no length header");
    std::copy_n(reinterpret_cast<const std::byte*>(buffer.data()), size, out.begin());
  }
  return out;
}

}  // namespace assetgen
