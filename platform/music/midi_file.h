// Standard MIDI files, read and checked before a synthesiser sees them: a
// file with a bogus header or without a single note is refused (the game then
// plays the default piece), and the time its notes end is known from the
// file itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nurariko {

// Far above any MIDI piece (a long orchestral file is a few hundred KB).
inline constexpr std::size_t kMidiFileCap = std::size_t(4) << 20;

// Events (notes, controllers, meta events) and tempo changes a piece may
// hold: a file above either is refused, so that checking it and playing it
// cost what a real piece costs.
inline constexpr std::size_t kMidiEventCap = 1'000'000;
inline constexpr std::size_t kMidiTempoChangeCap = 20'000;

struct MidiPiece {
  std::string bytes;             // the whole file
  std::uint32_t notesEndMs = 0;  // when the last note is released, from the start
};

// When the last note of a standard MIDI file (format 0, 1 or 2, at least one
// track, a non-zero time division) is released; nothing when the header is
// bogus, the tracks hold no note, their notes all end at 0 ms, or the file
// holds more events or tempo changes than the caps above.
std::optional<std::uint32_t> MidiNotesEndMs(std::string_view bytes);

// The file, if it is a regular file of at most kMidiFileCap bytes that
// MidiNotesEndMs accepts.
std::optional<MidiPiece> ReadMidiFile(const std::string& path);

}  // namespace nurariko
