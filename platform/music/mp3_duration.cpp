/*
 * Works out how long an MP3 plays from its MPEG frame headers. The quick path steps over leading
 * ID3v2 tags, reads one block after them, finds the first believable frame there and takes the
 * length from an encoder's frame count or, failing that, from the bit rate. The slow path starts
 * the same way, then walks from frame to frame and adds up their samples. Both rest on
 * ParseHeader, which refuses values that would break the table lookups and divisions done later.
 */
#include "platform/music/mp3_duration.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <vector>

#include "common/files.h"

namespace nurariko {
namespace {

// The order matters: ParseHeader uses the enumerator's value as the row of kSampleRates.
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
  // Bit rate, padding and channel mode are left out because they may change from frame to frame
  // within one stream.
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
  // Besides reserved values this keeps the lookups in range: bitrate index 15 and rate index 3 lie
  // past the ends of their rows, and bitrate index 0 would give a zero that ReadHead divides by.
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

// The size of an ID3v2 tag whose 10-byte header is at the start of b, or 0.
std::size_t Id3v2TagBytes(std::span<const std::byte> b) {
  if (b.size() < 10 || At(b, 0) != 'I' || At(b, 1) != 'D' || At(b, 2) != '3') return 0;
  // Seven bits count in each size byte: 00 00 02 01 means 2 * 128 + 1 = 257, so the whole tag
  // takes 267 bytes with its header.
  const std::size_t size = std::size_t(At(b, 6) & 0x7F) << 21 | std::size_t(At(b, 7) & 0x7F) << 14 |
                           std::size_t(At(b, 8) & 0x7F) << 7 | std::size_t(At(b, 9) & 0x7F);
  const bool footer = At(b, 5) & 0x10;
  return 10 + size + (footer ? 10 : 0);
}

// Whether a whole frame lies at pos and the next frame of the same stream
// follows where it ends, or the data end there.
bool IsFrameAt(std::span<const std::byte> b, std::size_t pos, const FrameHeader& h, bool dataEndHere) {
  const std::size_t end = pos + h.Bytes();
  if (end > b.size()) return false;
  if (end == b.size()) return dataEndHere;
  // If fewer than 4 bytes remain after this frame, no header can be parsed there and the candidate
  // is refused.
  const auto next = ParseHeader(b, end);
  return next && next->SameStream(h);
}

struct FirstFrame {
  std::size_t pos;
  FrameHeader header;
};

// Tries each byte offset in turn, so junk before the audio is passed over. The returned pos counts
// from the start of head, not of the file.
std::optional<FirstFrame> FindFirstFrame(std::span<const std::byte> head, bool wholeData) {
  for (std::size_t pos = 0; pos + 4 <= head.size(); ++pos) {
    const auto h = ParseHeader(head, pos);
    if (h && IsFrameAt(head, pos, *h, wholeData)) return FirstFrame{pos, *h};
  }
  return std::nullopt;
}

// The frame count of an encoder's header in the first frame, if it has one.
std::optional<std::uint32_t> HeaderFrameCount(std::span<const std::byte> b, std::size_t pos,
                                              const FrameHeader& h) {
  // The Xing tag sits after the side information, whose size depends on version and channel mode:
  // in MPEG-1 stereo it starts 4 + 32 = 36 bytes into the frame.
  const std::size_t sideInfo = h.version == MpegVersion::V1 ? (h.mono ? 17 : 32) : (h.mono ? 9 : 17);
  const std::size_t xing = pos + 4 + sideInfo;
  if (xing + 12 <= b.size()) {
    const std::uint32_t tag = BigEndian32(b, xing);
    if (tag == 0x58696E67u /* Xing */ || tag == 0x496E666Fu /* Info */) {
      // Bit 0 of the flags says that a frame count follows them. Without it the caller falls back
      // on the bit rate.
      if (BigEndian32(b, xing + 4) & 1) return BigEndian32(b, xing + 8);
      return std::nullopt;
    }
  }
  // Unlike Xing, the VBRI tag lies at a fixed distance from the frame's start, whatever the
  // version or channel mode.
  const std::size_t vbri = pos + 4 + 32;
  if (vbri + 18 <= b.size() && BigEndian32(b, vbri) == 0x56425249u /* VBRI */)
    return BigEndian32(b, vbri + 14);
  return std::nullopt;
}

// Reads up to n bytes at offset; fewer at the end of the file.
std::vector<std::byte> ReadAt(int fd, std::uint64_t offset, std::size_t n, std::uint64_t& counted) {
  std::vector<std::byte> bytes(n);
  std::size_t got = 0;
  while (got < n) {
    // pread may return less than asked, hence the loop; it also leaves the descriptor's own file
    // position alone.
    const ssize_t r = ::pread(fd, bytes.data() + got, n - got, off_t(offset + got));
    if (r < 0 && errno == EINTR) continue;
    // A read error ends the loop just as the end of the file does, so callers see merely a shorter
    // block.
    if (r <= 0) break;
    got += std::size_t(r);
  }
  bytes.resize(got);
  counted += got;
  return bytes;
}

Mp3Head ReadHead(std::span<const std::byte> head, std::uint64_t audioBytes) {
  // When the head holds all the audio data, a frame ending exactly at its end is the last one and
  // needs no successor.
  const auto first = FindFirstFrame(head, head.size() >= audioBytes);
  if (!first) return {};
  const FrameHeader& h = first->header;
  Mp3Head result;
  result.sampleRate = h.sampleRate;
  if (const auto frames = HeaderFrameCount(head, first->pos, h)) {
    // Widened before multiplying, since the product soon passes 32 bits: 1000 frames of 1152
    // samples at 44100 Hz give 1152000000 / 44100 = 26122 ms.
    result.durationMs = std::int64_t(*frames) * h.Samples() * 1000 / h.sampleRate;
    result.counted = true;
  } else {
    // Constant bit rate assumed: kbit/s are bits per millisecond.
    result.durationMs = std::int64_t((audioBytes - first->pos) * 8 / std::uint64_t(h.bitrateKbps));
  }
  return result;
}

// Tags in a row are skipped, but only a few: a file of nothing but tag
// headers must not be walked to its end.
constexpr int kMaxId3v2Tags = 4;

}  // namespace

std::int64_t Mp3DurationMs(std::span<const std::byte> head, std::uint64_t audioBytes) {
  return ReadHead(head, audioBytes).durationMs;
}

Mp3Head ReadMp3Head(int fd) {
  Mp3Head result;
  struct stat st;
  if (fd < 0 || ::fstat(fd, &st) != 0) return result;
  const auto fileBytes = std::uint64_t(st.st_size);
  std::uint64_t audioStart = 0;
  for (int tags = 0; tags < kMaxId3v2Tags && audioStart < fileBytes; ++tags) {
    const std::size_t tag = Id3v2TagBytes(ReadAt(fd, audioStart, 10, result.bytesRead));
    if (tag == 0) break;
    audioStart += tag;
  }
  // A tag may claim to reach past the end of the file; the result then stays unplayable but still
  // reports the bytes read.
  if (audioStart >= fileBytes) return result;
  const auto head = ReadAt(fd, audioStart, kMp3HeadBytes, result.bytesRead);
  const Mp3Head found = ReadHead(head, fileBytes - audioStart);
  // Copied field by field because found.bytesRead is 0 and would wipe out the count kept in
  // result.
  result.durationMs = found.durationMs;
  result.sampleRate = found.sampleRate;
  result.counted = found.counted;
  return result;
}

std::int64_t Mp3FramesDurationMs(int fd) {
  struct stat st;
  if (fd < 0 || ::fstat(fd, &st) != 0) return 0;
  const auto fileBytes = std::uint64_t(st.st_size);
  std::uint64_t counted = 0, pos = 0;
  for (int tags = 0; tags < kMaxId3v2Tags && pos < fileBytes; ++tags) {
    const std::size_t tag = Id3v2TagBytes(ReadAt(fd, pos, 10, counted));
    if (tag == 0) break;
    pos += tag;
  }
  const auto head = ReadAt(fd, pos, kMp3HeadBytes, counted);
  const auto first = FindFirstFrame(head, pos + head.size() >= fileBytes);
  if (!first) return 0;
  pos += first->pos;
  std::int64_t samples = 0;
  constexpr std::size_t kWindow = std::size_t{64} * 1024;
  std::vector<std::byte> window;
  std::uint64_t windowAt = 0;
  while (pos + 4 <= fileBytes) {
    // Only the 4 header bytes must lie in the window, not the whole frame. With a window over
    // bytes 0 to 65535 and pos at 65534, a new one is read from 65534, so no header is split.
    if (pos < windowAt || pos + 4 > windowAt + window.size()) {
      window = ReadAt(fd, pos, kWindow, counted);
      windowAt = pos;
    }
    const auto h = ParseHeader(window, std::size_t(pos - windowAt));
    // A last frame cut off by the end of the file is not counted.
    if (!h || !h->SameStream(first->header) || pos + h->Bytes() > fileBytes) break;
    samples += h->Samples();
    pos += h->Bytes();
  }
  // Dividing once at the end keeps rounding from adding up over the frames.
  return samples * 1000 / first->header.sampleRate;
}

std::int64_t RefreshedLengthMs(std::int64_t headMs, bool counted, std::int64_t surveyedMs,
                               std::int64_t decodedMs, bool decoderEnded) {
  if (counted) return headMs;
  if (decoderEnded && decodedMs > 0) return std::max(decodedMs, surveyedMs);
  // With a head guess of 200000 ms, a survey of 180000 and 50000 decoded so far, this gives
  // 180000; without a survey it gives 200000.
  return std::max(surveyedMs > 0 ? surveyedMs : headMs, decodedMs);
}

Mp3Head ReadMp3Head(const std::string& path) {
  const int fd = OpenRegularFile(path);
  if (fd < 0) return {};
  // This overload opened the descriptor, so it must close it; the one called here does not.
  const Mp3Head head = ReadMp3Head(fd);
  ::close(fd);
  return head;
}

}  // namespace nurariko
