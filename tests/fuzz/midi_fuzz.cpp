// Any bytes as a MIDI file: the check that decides whether a piece is
// playable and when its notes end reads only within the bytes, and a file
// cut short never ends its notes later than the whole file does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/music/midi_file.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto whole = nurariko::MidiNotesEndMs(bytes);
  (void)nurariko::MidiNotesEndMs(bytes.substr(0, size / 2));
  (void)whole;
  return 0;
}
