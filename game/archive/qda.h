// The picture archive data/data.qda: a 256-byte header, a table of named
// entries, and the entries' bytes, stored as is or pair-coded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace nurariko {

class EQDAError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Opens the archive, finds the entry (letter case ignored, first match wins)
// and returns its bytes. Throws EQDAError for a bad archive or a missing
// entry, std::runtime_error when the file cannot be opened.
std::vector<std::byte> LoadQdaEntry(const std::string& archivePath, std::string_view id);
// The same lookup over an archive held in memory.
std::vector<std::byte> ReadQdaEntry(std::span<const std::byte> archive, std::string_view id);
// Bytes 4..7 are 'Q' 'D' 'A' '0'.
bool IsQdaHeader(std::span<const std::byte> header);
// Expands every block of pair-coded bytes into a buffer of unpackedSize bytes.
std::vector<std::byte> ExpandPairCoded(std::span<const std::byte> packed, std::int32_t unpackedSize);

// Writing side, for the tools.
struct QdaInput {
  std::string name;
  std::vector<std::byte> bytes;
};
std::vector<std::byte> WriteQdaArchive(const std::vector<QdaInput>& entries, bool pairCoded);
// One entry's bytes in the pair-coded block format that ExpandPairCoded reads.
std::vector<std::byte> CompressPairCoded(std::span<const std::byte> data);

}  // namespace nurariko
