// Where the lookup reads an archive's bytes from: a file on disk, or bytes
// already in memory. The lookup reads only the header, the table and the one
// entry it returns, so a file is never read whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/archive/qda.h"

namespace nurariko::qda {

class ArchiveSource {
 public:
  virtual ~ArchiveSource() = default;
  virtual std::int64_t Size() const = 0;
  // Exactly `count` bytes at `offset`; the caller keeps the range within Size().
  virtual std::vector<std::byte> Read(std::int64_t offset, std::int64_t count) = 0;
};

QdaDirectory ReadDirectory(ArchiveSource& source);
std::vector<std::byte> ReadEntry(ArchiveSource& source, std::string_view id);

}  // namespace nurariko::qda
