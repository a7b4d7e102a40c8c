/*
 * Builds a complete WAV image in memory, a 44-byte header and then the 16-bit samples, with each
 * number written low byte first as RIFF requires.
 */
#include "wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace assetgen {
namespace {

void PutU16(std::vector<std::byte>& out, std::uint32_t v) {
  out.push_back(std::byte(v & 0xFF));
  out.push_back(std::byte((v >> 8) & 0xFF));
}
void PutU32(std::vector<std::byte>& out, std::uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}
void PutTag(std::vector<std::byte>& out, std::string_view tag) {
  for (char c : tag) out.push_back(std::byte(c));
}

}  // namespace

std::vector<std::byte> EncodeWav(const Samples& samples, int rate) {
  const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
  std::vector<std::byte> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out the 8 bytes of its own tag and size field: 100 samples make 200 data
  // bytes and 236 here.
  PutU32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, 1);  // mono
  PutU32(out, std::uint32_t(rate));
  PutU32(out, std::uint32_t(rate) * 2);
  PutU16(out, 2);
  PutU16(out, 16);
  PutTag(out, "data");
  PutU32(out, dataBytes);
  for (float s : samples) {
    // Scaling by 32767 keeps both ends within 16 bits: 1.0 gives 32767 and -1.0 gives -32767.
    const long v = std::lround(std::clamp(double(s), -1.0, 1.0) * 32767.0);
    PutU16(out, std::uint32_t(std::uint16_t(std::int16_t(v))));
  }
  return out;
}

}  // namespace assetgen
