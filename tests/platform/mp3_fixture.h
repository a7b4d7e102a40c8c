// Synthetic MPEG audio: valid frame headers with silent (zero) bodies, which
// is all a duration reader looks at.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace nurariko::testing {

struct Mp3Stream {
  std::uint8_t header1, header2;  // second and third header byte
  int frameBytes;                 // without padding
};
// MPEG-1 layer III, 128 kbit/s, 44.1 kHz, stereo: 1152 samples in 417 bytes.
inline constexpr Mp3Stream kMpeg1Layer3{0xFB, 0x90, 417};
// The same stream at 320 and at 32 kbit/s: mixed, a variable bit rate.
inline constexpr Mp3Stream kMpeg1Layer3At320{0xFB, 0xE0, 1044};
inline constexpr Mp3Stream kMpeg1Layer3At32{0xFB, 0x10, 104};
// MPEG-2 layer III, 64 kbit/s, 22.05 kHz: 576 samples in 208 bytes.
inline constexpr Mp3Stream kMpeg2Layer3{0xF3, 0x80, 208};

inline void AppendFrames(std::vector<std::byte>& out, const Mp3Stream& s, int count) {
  for (int i = 0; i < count; ++i) {
    const std::size_t start = out.size();
    out.resize(start + std::size_t(s.frameBytes));
    out[start] = std::byte{0xFF};
    out[start + 1] = std::byte{s.header1};
    out[start + 2] = std::byte{s.header2};
  }
}

inline std::vector<std::byte> Mp3Bytes(const Mp3Stream& s, int frames) {
  std::vector<std::byte> out;
  AppendFrames(out, s, frames);
  return out;
}

// A variable bit rate piece without a length header, `loud` frames at 320
// kbit/s then `quiet` at 32 (or the other way round): its head's guess from
// the first frame's bit rate is far off its true length.
inline std::vector<std::byte> VbrMp3Bytes(int first, const Mp3Stream& firstStream, int then,
                                          const Mp3Stream& thenStream) {
  std::vector<std::byte> out;
  AppendFrames(out, firstStream, first);
  AppendFrames(out, thenStream, then);
  return out;
}

inline constexpr double kMp3FrameMs = 1152 * 1000.0 / 44100;

inline void WriteBytes(const std::string& path, const std::vector<std::byte>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace nurariko::testing
