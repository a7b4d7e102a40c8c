// How long an MP3 piece plays, read from the head of its file only (both
// players report it as Mp3Seconds), so that opening a piece of any length, or
// a large file that is no MP3 at all, costs a few kilobytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace nurariko {

// Bytes looked at past the leading ID3v2 tags: the first frame must start in them.
inline constexpr std::size_t kMp3HeadBytes = 8192;

// Playing time in milliseconds from the start of the audio data (`head`, the
// bytes after any ID3v2 tags, `audioBytes` long in all): the frame count of a
// Xing/Info or VBRI header when the first frame carries one, else the length
// the first frame's bit rate gives the whole data. A first frame must be
// followed by a second of the same stream, or end the data: a lone sync
// pattern in junk is no frame. 0 when the head holds no MPEG audio frame.
std::int64_t Mp3DurationMs(std::span<const std::byte> head, std::uint64_t audioBytes);

struct Mp3Head {
  std::int64_t durationMs = 0;  // 0: not playable
  int sampleRate = 0;           // of the first frame
  bool counted = false;         // the length is an encoder's frame count, not a guess
  std::uint64_t bytesRead = 0;  // what finding it cost
};

// Reads the ID3v2 tag headers and kMp3HeadBytes after them, no more.
Mp3Head ReadMp3Head(int fd);
// The same for a path; nothing playable when it is no readable regular file.
Mp3Head ReadMp3Head(const std::string& path);

// The playing time counted frame by frame through the whole file (after its
// ID3v2 tags, up to the first thing that is no frame of the same stream); 0
// when there is none. Reads the whole file: never on the game's thread.
std::int64_t Mp3FramesDurationMs(int fd);

// The length to reckon with while a piece plays. An encoder's frame count
// (`counted`) stands: the decoder trims the encoder's delay and padding, so
// its figure is shorter without the piece being so. A guess gives way to the
// decoded length once the decoder has reached the end, never going below the
// frames counted through the file; before, to those frames if that survey has
// been made (0 if not), or to what has been decoded when that is already
// longer (the decoder runs ahead of what is heard).
std::int64_t RefreshedLengthMs(std::int64_t headMs, bool counted, std::int64_t surveyedMs,
                               std::int64_t decodedMs, bool decoderEnded);

// Whole seconds, as the players report them (truncated).
inline std::int32_t WholeSeconds(std::int64_t ms) { return std::int32_t(ms / 1000); }

}  // namespace nurariko
