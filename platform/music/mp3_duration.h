// How long an MP3 piece plays, read from its frame headers (both players
// report it as Mp3Seconds).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace nurariko {

// Playing time in milliseconds: the frame count of a Xing/Info or VBRI header
// when the first frame carries one, else the sum over every frame. Leading
// ID3v2 tags, trailing tags and junk between frames are skipped. 0 when the
// bytes hold no MPEG audio frame.
std::int64_t Mp3DurationMs(std::span<const std::byte> bytes);

// The same for a file; 0 when it is missing, empty or unreadable.
std::int64_t Mp3FileDurationMs(const std::string& path);

// Whole seconds, as the players report them (truncated).
inline std::int32_t WholeSeconds(std::int64_t ms) { return std::int32_t(ms / 1000); }

}  // namespace nurariko
