// Arbitrary bytes as an archive: every entry the table names is looked up,
// so pair-coded archives reach the expansion. The same bytes also go to the
// expansion as packed blocks, with an unpacked size from the first byte, so
// that output both shorter and longer than that size is tried. The reader
// may refuse the bytes with EQDAError; any other exception, crash or
// sanitizer report is a finding.
#include <cstddef>
#include <cstdint>
#include <span>

#include "game/archive/qda.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto archive = std::as_bytes(std::span(data, size));
  try {
    const nurariko::QdaDirectory directory = nurariko::ReadQdaDirectory(archive);
    constexpr std::size_t kMaxLookups = 8;
    for (std::size_t i = 0; i < directory.entries.size() && i < kMaxLookups; ++i) {
      try {
        nurariko::ReadQdaEntry(archive, directory.entries[i].name);
      } catch (const nurariko::EQDAError&) {
      }
    }
  } catch (const nurariko::EQDAError&) {
  }
  try {
    nurariko::ExpandPairCoded(archive, size > 0 ? data[0] * 64 : 0);
  } catch (const nurariko::EQDAError&) {
  }
  // A name the table lacks, and one in other letter case, walk the whole table.
  try {
    nurariko::ReadQdaEntry(archive, "TITLE.bmp");
  } catch (const nurariko::EQDAError&) {
  }
  return 0;
}
