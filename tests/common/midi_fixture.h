// Standard MIDI files made in the test: one note on a piano, held for a given
// time, in a format 0 file at 480 ticks a beat and 120 beats a minute (so a
// tick is 1/960 s).
#pragma once

#include <cstdint>
#include <string>

namespace nurariko::testing {

// A variable-length quantity as MIDI files write delta times.
inline std::string MidiVlq(std::uint32_t v) {
  std::string out(1, char(v & 0x7F));
  while (v >>= 7) out.insert(out.begin(), char(0x80 | (v & 0x7F)));
  return out;
}

inline std::string MidiBigEndian(std::uint32_t v, int bytes) {
  std::string out;
  for (int i = bytes - 1; i >= 0; --i) out += char((v >> (8 * i)) & 0xFF);
  return out;
}

// One track from its events; the end-of-track event comes `tailTicks` after them.
inline std::string MidiTrack(const std::string& events, std::uint32_t tailTicks = 0) {
  const std::string body = events + MidiVlq(tailTicks) + std::string("\xFF\x2F\x00", 3);
  return "MTrk" + MidiBigEndian(std::uint32_t(body.size()), 4) + body;
}

inline std::string MidiHeader(std::uint16_t format, std::uint16_t tracks, std::uint16_t division = 480) {
  return "MThd" + MidiBigEndian(6, 4) + MidiBigEndian(format, 2) + MidiBigEndian(tracks, 2) +
         MidiBigEndian(division, 2);
}

// A piano note of `ms` milliseconds (rounded to ticks) from the start, then
// `tailMs` of nothing before the track ends.
inline std::string OneNoteMidi(std::uint32_t ms, std::uint32_t tailMs = 0) {
  const std::string events = MidiVlq(0) + std::string("\xC0\x00", 2) + MidiVlq(0) +
                             std::string("\x90\x3C\x64", 3) + MidiVlq(ms * 960 / 1000) +
                             std::string("\x80\x3C\x00", 3);
  return MidiHeader(0, 1) + MidiTrack(events, tailMs * 960 / 1000);
}

}  // namespace nurariko::testing
