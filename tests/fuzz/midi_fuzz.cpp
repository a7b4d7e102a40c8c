// Any bytes as a MIDI file: the check that decides whether a piece is
// playable and when its notes end reads only within the bytes, also for the
// file cut short at half. The sanitizers are the check: a half file can end
// its notes later than the whole one, so the two ends are not compared.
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
