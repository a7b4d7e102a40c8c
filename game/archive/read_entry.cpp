// The reader over an archive already held in memory.
#include <algorithm>

#include "game/archive/archive_source.h"
#include "game/archive/qda_layout.h"

namespace nurariko {
namespace {

// Holds a view, not a copy, so the archive bytes must outlive the source. Both functions below
// build it on the stack for a single call.
class MemorySource : public qda::ArchiveSource {
 public:
  explicit MemorySource(std::span<const std::byte> bytes) : bytes_(bytes) {}
  std::int64_t Size() const override { return static_cast<std::int64_t>(bytes_.size()); }
  // The range must lie within Size(): subspan does not check it. The returned bytes are a copy,
  // independent of the archive.
  std::vector<std::byte> Read(std::int64_t offset, std::int64_t count) override {
    auto part = bytes_.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(count));
    return {part.begin(), part.end()};
  }

 private:
  std::span<const std::byte> bytes_;
};

}  // namespace

bool IsQdaHeader(std::span<const std::byte> header) {
  constexpr auto kMagicEnd = qda::kMagicOffset + std::size(qda::kMagic);
  // The size test comes first because std::equal reads header bytes 4 to 7 unchecked; a header
  // shorter than 8 bytes is simply no match.
  return header.size() >= kMagicEnd &&
         std::equal(std::begin(qda::kMagic), std::end(qda::kMagic), header.begin() + qda::kMagicOffset);
}

std::vector<std::byte> ReadQdaEntry(std::span<const std::byte> archive, std::string_view id) {
  MemorySource source(archive);
  return qda::ReadEntry(source, id);
}

QdaDirectory ReadQdaDirectory(std::span<const std::byte> archive) {
  MemorySource source(archive);
  return qda::ReadDirectory(source);
}

}  // namespace nurariko
