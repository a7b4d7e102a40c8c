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

// Entry names are Shift-JIS bytes (code page 932).
//
// Opens the archive, finds the entry (letter case ignored as FoldQdaName
// ignores it, first match wins) and returns its bytes. Throws EQDAError for a bad archive or a missing
// entry, std::runtime_error when the file cannot be opened.
std::vector<std::byte> LoadQdaEntry(const std::string& archivePath, std::string_view id);
// The same lookup over an archive held in memory.
std::vector<std::byte> ReadQdaEntry(std::span<const std::byte> archive, std::string_view id);
// The name with its single-byte A-Z lower-cased. The second byte of a
// double-byte character is left as it is even where it reads as a letter, so
// two characters that differ only there stay two names.
std::string FoldQdaName(std::string_view name);
// The first byte of a double-byte Shift-JIS character (0x81-0x9F, 0xE0-0xFC).
bool IsShiftJisLeadByte(unsigned char byte);
// Bytes 4..7 are 'Q' 'D' 'A' '0'.
bool IsQdaHeader(std::span<const std::byte> header);
// Expands every block of pair-coded bytes into a buffer of unpackedSize bytes.
std::vector<std::byte> ExpandPairCoded(std::span<const std::byte> packed, std::int32_t unpackedSize);

// One row of the entry table, as stored.
struct QdaEntryInfo {
  std::string name;
  std::int32_t dataOffset = 0;
  std::int32_t packedSize = 0;  // meaningful only in a pair-coded archive
  std::int32_t unpackedSize = 0;
};
struct QdaDirectory {
  bool pairCoded = false;
  std::vector<QdaEntryInfo> entries;
};
// The header and the whole entry table, for listing; refuses what the lookup
// refuses about them (EQDAError), and every unterminated name.
QdaDirectory ReadQdaDirectory(std::span<const std::byte> archive);
// The same from a file, reading only the header and the table.
QdaDirectory LoadQdaDirectory(const std::string& archivePath);

// Writing side, for the tools.
struct QdaInput {
  std::string name;
  std::vector<std::byte> bytes;
};
// Header (compression flag 1 when pairCoded), table in the given order, then
// the data. Throws std::invalid_argument for a name that is empty, longer than
// 255 bytes or holds a zero byte, and for data the reader would refuse as too
// large.
std::vector<std::byte> WriteQdaArchive(const std::vector<QdaInput>& entries, bool pairCoded);
// One entry's bytes in the pair-coded block format that ExpandPairCoded reads.
std::vector<std::byte> CompressPairCoded(std::span<const std::byte> data);

}  // namespace nurariko
