#include "platform/music/mp3_duration.h"

#include <array>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace nurariko {
namespace {

enum class MpegVersion { V1, V2, V25 };

struct FrameHeader {
  MpegVersion version;
  int layer;  // 1, 2 or 3
  int bitrateKbps;
  int sampleRate;
  int padding;
  bool mono;

  int Samples() const {
    if (layer == 1) return 384;
    if (layer == 3 && version != MpegVersion::V1) return 576;
    return 1152;
  }
  std::size_t Bytes() const {
    const long bits = long(bitrateKbps) * 1000;
    if (layer == 1) return std::size_t((12 * bits / sampleRate + padding) * 4);
    const long factor = (layer == 3 && version != MpegVersion::V1) ? 72 : 144;
    return std::size_t(factor * bits / sampleRate + padding);
  }
  bool SameStream(const FrameHeader& o) const {
    return version == o.version && layer == o.layer && sampleRate == o.sampleRate;
  }
};

// Bitrates in kbit/s by [table][index]; index 0 (free format) and 15 are unusable.
constexpr std::array<std::array<int, 15>, 5> kBitrates{{
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // MPEG-1 layer I
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // MPEG-1 layer II
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // MPEG-1 layer III
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // MPEG-2/2.5 layer I
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // MPEG-2/2.5 layer II, III
}};

constexpr std::array<std::array<int, 3>, 3> kSampleRates{{
    {44100, 48000, 32000},  // MPEG-1
    {22050, 24000, 16000},  // MPEG-2
    {11025, 12000, 8000},   // MPEG-2.5
}};

std::uint8_t At(std::span<const std::byte> b, std::size_t i) { return std::uint8_t(b[i]); }

std::uint32_t BigEndian32(std::span<const std::byte> b, std::size_t i) {
  return std::uint32_t(At(b, i)) << 24 | std::uint32_t(At(b, i + 1)) << 16 |
         std::uint32_t(At(b, i + 2)) << 8 | std::uint32_t(At(b, i + 3));
}

std::optional<FrameHeader> ParseHeader(std::span<const std::byte> b, std::size_t pos) {
  if (pos + 4 > b.size()) return std::nullopt;
  const std::uint8_t b1 = At(b, pos + 1), b2 = At(b, pos + 2), b3 = At(b, pos + 3);
  if (At(b, pos) != 0xFF || (b1 & 0xE0) != 0xE0) return std::nullopt;
  const int versionBits = (b1 >> 3) & 3, layerBits = (b1 >> 1) & 3;
  const int bitrateIndex = (b2 >> 4) & 15, rateIndex = (b2 >> 2) & 3;
  if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
    return std::nullopt;

  FrameHeader h{};
  h.version = versionBits == 3 ? MpegVersion::V1 : versionBits == 2 ? MpegVersion::V2 : MpegVersion::V25;
  h.layer = 4 - layerBits;
  const int table = h.version == MpegVersion::V1 ? h.layer - 1 : (h.layer == 1 ? 3 : 4);
  h.bitrateKbps = kBitrates[table][bitrateIndex];
  h.sampleRate = kSampleRates[int(h.version)][rateIndex];
  h.padding = (b2 >> 1) & 1;
  h.mono = ((b3 >> 6) & 3) == 3;
  return h;
}

// Size of the ID3v2 tags at the start, if any (several may follow each other).
std::size_t SkipId3v2(std::span<const std::byte> b) {
  std::size_t pos = 0;
  while (pos + 10 <= b.size() && At(b, pos) == 'I' && At(b, pos + 1) == 'D' && At(b, pos + 2) == '3') {
    const std::size_t size = std::size_t(At(b, pos + 6) & 0x7F) << 21 |
                             std::size_t(At(b, pos + 7) & 0x7F) << 14 |
                             std::size_t(At(b, pos + 8) & 0x7F) << 7 | std::size_t(At(b, pos + 9) & 0x7F);
    const bool footer = At(b, pos + 5) & 0x10;
    pos += 10 + size + (footer ? 10 : 0);
  }
  return pos;
}

// Whether a whole frame lies at pos. Where the reader is not in step with the
// frames (at the start, after junk) the next frame must follow where this one
// ends, or the data end there: a lone sync pattern inside junk is no frame.
bool IsFrameAt(std::span<const std::byte> b, std::size_t pos, const FrameHeader& h, bool inStep) {
  const std::size_t end = pos + h.Bytes();
  if (end > b.size()) return false;
  if (inStep || end + 4 > b.size()) return true;
  const auto next = ParseHeader(b, end);
  return next && next->SameStream(h);
}

// The frame count of an encoder's header in the first frame, if it has one.
std::optional<std::uint32_t> HeaderFrameCount(std::span<const std::byte> b, std::size_t pos,
                                              const FrameHeader& h) {
  const std::size_t sideInfo = h.version == MpegVersion::V1 ? (h.mono ? 17 : 32) : (h.mono ? 9 : 17);
  const std::size_t xing = pos + 4 + sideInfo;
  if (xing + 12 <= b.size()) {
    const std::uint32_t tag = BigEndian32(b, xing);
    if (tag == 0x58696E67u /* Xing */ || tag == 0x496E666Fu /* Info */) {
      if (BigEndian32(b, xing + 4) & 1) return BigEndian32(b, xing + 8);
      return std::nullopt;
    }
  }
  const std::size_t vbri = pos + 4 + 32;
  if (vbri + 18 <= b.size() && BigEndian32(b, vbri) == 0x56425249u /* VBRI */)
    return BigEndian32(b, vbri + 14);
  return std::nullopt;
}

}  // namespace

std::int64_t Mp3DurationMs(std::span<const std::byte> bytes) {
  std::optional<FrameHeader> first;
  std::int64_t samples = 0;
  bool inStep = false;
  std::size_t pos = SkipId3v2(bytes);
  while (pos + 4 <= bytes.size()) {
    const auto h = ParseHeader(bytes, pos);
    if (!h || (first && !first->SameStream(*h)) || !IsFrameAt(bytes, pos, *h, inStep)) {
      inStep = false;
      ++pos;
      continue;
    }
    inStep = true;
    if (!first) {
      first = h;
      if (const auto frames = HeaderFrameCount(bytes, pos, *h))
        return std::int64_t(*frames) * h->Samples() * 1000 / h->sampleRate;
    }
    samples += h->Samples();
    pos += h->Bytes();
  }
  return first ? samples * 1000 / first->sampleRate : 0;
}

std::int64_t Mp3FileDurationMs(const std::string& path) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) return 0;
  std::vector<char> data;
  try {
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::exception&) {
    return 0;  // unreadable: plays nothing
  }
  return Mp3DurationMs(std::as_bytes(std::span<const char>(data)));
}

}  // namespace nurariko
