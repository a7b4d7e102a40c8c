// Building an archive file in memory, for the tools.
#include <algorithm>
#include <limits>
#include <stdexcept>

#include "game/archive/qda.h"
#include "game/archive/qda_layout.h"

namespace nurariko {
namespace {

void CheckName(const std::string& name) {
  if (name.empty()) throw std::invalid_argument("an archive entry needs a name");
  // The name field is 256 bytes, so a limit of 255 leaves room for at least one terminating zero.
  if (name.size() >= qda::kNameSize) {
    throw std::invalid_argument("archive entry name longer than 255 bytes: " + name);
  }
  if (name.find('\0') != std::string::npos) {
    throw std::invalid_argument("archive entry name holds a zero byte: " + name);
  }
}

// Tests the unpacked size, whether or not the entry will be pair-coded. Exactly 64 MiB still
// passes.
void CheckSize(const QdaInput& entry) {
  if (static_cast<std::int64_t>(entry.bytes.size()) > qda::kMaxEntrySize) {
    throw std::invalid_argument("archive entry too large for the reader: " + entry.name);
  }
}

// Writes only bytes 0 to 11. The rest of the 256 keep the zeros the caller allocated.
void PutHeader(std::span<std::byte> header, bool pairCoded, std::size_t count) {
  qda::WriteInt32(header, qda::kFlagOffset, pairCoded ? qda::kPairCodedFlag : 0);
  std::copy(std::begin(qda::kMagic), std::end(qda::kMagic), header.begin() + qda::kMagicOffset);
  qda::WriteInt32(header, qda::kCountOffset, static_cast<std::int32_t>(count));
}

// The row must arrive zeroed: only the name's own bytes are copied, and the zeros after them
// terminate it. The offset counts from the start of the archive, not of the data.
void PutRow(std::span<std::byte> row, const std::string& name, std::int64_t offset, std::size_t storedSize,
            std::size_t unpackedSize) {
  qda::WriteInt32(row, qda::kEntryDataOffset, static_cast<std::int32_t>(offset));
  qda::WriteInt32(row, qda::kEntryPackedSize, static_cast<std::int32_t>(storedSize));
  qda::WriteInt32(row, qda::kEntryUnpackedSize, static_cast<std::int32_t>(unpackedSize));
  auto nameBytes = std::as_bytes(std::span(name));
  std::copy(nameBytes.begin(), nameBytes.end(), row.begin() + qda::kEntryName);
}

}  // namespace

std::vector<std::byte> WriteQdaArchive(const std::vector<QdaInput>& entries, bool pairCoded) {
  // Every entry is checked before any is compressed, so a bad name costs no packing work.
  for (const QdaInput& entry : entries) {
    CheckName(entry.name);
    CheckSize(entry);
  }
  std::vector<std::vector<std::byte>> packed;
  if (pairCoded) {
    for (const QdaInput& entry : entries) packed.push_back(CompressPairCoded(entry.bytes));
  }
  // The reference return type matters: returning by value would make the begin() and end() in the
  // insert below come from two different temporary vectors.
  auto stored = [&](std::size_t i) -> const std::vector<std::byte>& {
    return pairCoded ? packed[i] : entries[i].bytes;
  };

  // Two entries storing 10 and 20 bytes give 256 + 2 * 268 + 30 = 822.
  std::int64_t total = qda::kHeaderSize + qda::kEntrySize * static_cast<std::int64_t>(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) total += static_cast<std::int64_t>(stored(i).size());
  // Offsets are signed 32-bit in the table.
  if (total > std::numeric_limits<std::int32_t>::max()) throw std::invalid_argument("archive too large");

  // Header and table are allocated zeroed at full size, and the data is appended behind them.
  std::vector<std::byte> archive(qda::kHeaderSize + qda::kEntrySize * entries.size());
  PutHeader(std::span(archive).first(qda::kHeaderSize), pairCoded, entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The span is taken afresh for each entry, since the insert below may move the archive's
    // storage.
    auto row = std::span(archive).subspan(qda::kHeaderSize + qda::kEntrySize * i, qda::kEntrySize);
    // The size before the insert is where this entry's data will start. In the example above the
    // offsets are 792 and 802.
    PutRow(row, entries[i].name, static_cast<std::int64_t>(archive.size()), stored(i).size(),
           entries[i].bytes.size());
    archive.insert(archive.end(), stored(i).begin(), stored(i).end());
  }
  return archive;
}

}  // namespace nurariko
