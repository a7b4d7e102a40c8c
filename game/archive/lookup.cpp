// The entry lookup shared by the file and the in-memory readers.
#include <algorithm>
#include <string>

#include "game/archive/archive_source.h"
#include "game/archive/qda_layout.h"

namespace nurariko::qda {
namespace {

struct Header {
  std::int32_t flag = 0;
  std::int32_t count = 0;
};

// The size is checked first because Read relies on its caller to stay within Size(). A count of 0
// is accepted and leads to an empty table.
Header ReadHeader(ArchiveSource& source) {
  if (source.Size() < kHeaderSize) throw EQDAError("QDAアーカイブのヘッダが途中で切れています");
  std::vector<std::byte> bytes = source.Read(0, kHeaderSize);
  if (!IsQdaHeader(bytes)) throw EQDAError("QDAアーカイブとして扱えるデータではありません");
  Header header{ReadInt32(bytes, kFlagOffset), ReadInt32(bytes, kCountOffset)};
  if (header.count < 0) throw EQDAError("QDAアーカイブのエントリ数が負です");
  return header;
}

// The table follows the header directly and is read in one piece. Its size is compared with what
// the source holds beyond the header before Read allocates anything for it.
std::vector<std::byte> ReadTable(ArchiveSource& source, std::int32_t count) {
  std::int64_t tableSize = count * kEntrySize;
  if (source.Size() - kHeaderSize < tableSize) {
    throw EQDAError("QDAアーカイブのエントリ表が途中で切れています");
  }
  return source.Read(kHeaderSize, tableSize);
}

// The index must be below the count the table was read with. The name stops at the first zero byte
// of its fixed-size field, and a field without one is refused. Offset and sizes are passed on
// unjudged, so a directory can list absent entries too; ReadStoredBytes checks them before data is
// read.
QdaEntryInfo EntryAt(std::span<const std::byte> table, std::int32_t index) {
  std::span<const std::byte> row = table.subspan(index * kEntrySize, kEntrySize);
  std::span<const std::byte> name = row.subspan(kEntryName, kNameSize);
  auto end = std::find(name.begin(), name.end(), std::byte{0});
  if (end == name.end()) throw EQDAError("QDAアーカイブのエントリ名が終端されていません");
  QdaEntryInfo entry;
  entry.name.assign(reinterpret_cast<const char*>(name.data()), end - name.begin());
  entry.dataOffset = ReadInt32(row, kEntryDataOffset);
  entry.packedSize = ReadInt32(row, kEntryPackedSize);
  entry.unpackedSize = ReadInt32(row, kEntryUnpackedSize);
  return entry;
}

[[noreturn]] void NotFound(std::string_view id) {
  throw EQDAError("アーカイブ内には指定されたID '" + std::string(id) + "' を持つデータが見つかりません");
}

// The bytes stored for the entry, after checking that they lie in the file.
std::vector<std::byte> ReadStoredBytes(ArchiveSource& source, const QdaEntryInfo& entry,
                                       std::int32_t storedSize) {
  if (entry.dataOffset < 0 || entry.unpackedSize < 0 || storedSize < 0) {
    throw EQDAError("QDAアーカイブのエントリ '" + entry.name + "' の位置かサイズが負です");
  }
  if (entry.unpackedSize > kMaxEntrySize) {
    throw EQDAError("QDAアーカイブのエントリ '" + entry.name + "' は大きすぎます");
  }
  // The sum is taken in 64 bits: an offset and a size of 2,000,000,000 each make 4,000,000,000,
  // which a signed 32-bit integer cannot hold.
  if (std::int64_t{entry.dataOffset} + storedSize > source.Size()) {
    throw EQDAError("QDAアーカイブのエントリ '" + entry.name + "' のデータがファイルの終わりを越えています");
  }
  return source.Read(entry.dataOffset, storedSize);
}

}  // namespace

QdaDirectory ReadDirectory(ArchiveSource& source) {
  Header header = ReadHeader(source);
  std::vector<std::byte> table = ReadTable(source, header.count);
  QdaDirectory directory;
  // Any other flag value means the entries are stored plain, the same test ReadEntry makes.
  directory.pairCoded = header.flag == kPairCodedFlag;
  for (std::int32_t i = 0; i < header.count; ++i) directory.entries.push_back(EntryAt(table, i));
  return directory;
}

// Both names are folded, so "BG01" finds "bg01". Rows are decoded one by one up to the first
// match: an unterminated name before it throws, while one after it goes unnoticed.
std::vector<std::byte> ReadEntry(ArchiveSource& source, std::string_view id) {
  Header header = ReadHeader(source);
  std::vector<std::byte> table = ReadTable(source, header.count);
  const std::string wanted = FoldQdaName(id);
  for (std::int32_t i = 0; i < header.count; ++i) {
    QdaEntryInfo entry = EntryAt(table, i);
    if (FoldQdaName(entry.name) != wanted) continue;
    // The first entry of that name decides, even when its offset is 0: an
    // offset of 0 marks an entry that is absent.
    if (entry.dataOffset == 0) NotFound(id);
    // A plain entry occupies its unpacked size in the archive, so packedSize is neither used nor
    // checked.
    if (header.flag != kPairCodedFlag) return ReadStoredBytes(source, entry, entry.unpackedSize);
    return ExpandPairCoded(ReadStoredBytes(source, entry, entry.packedSize), entry.unpackedSize);
  }
  NotFound(id);
}

}  // namespace nurariko::qda
