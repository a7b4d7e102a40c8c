// Field positions of the archive file and the limits the reader enforces.
// Private to the archive library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace nurariko::qda {

inline constexpr std::int64_t kHeaderSize = 256;
inline constexpr std::int64_t kFlagOffset = 0;
inline constexpr std::int64_t kMagicOffset = 4;
inline constexpr std::int64_t kCountOffset = 8;
inline constexpr std::byte kMagic[4] = {std::byte{'Q'}, std::byte{'D'}, std::byte{'A'}, std::byte{'0'}};
inline constexpr std::int32_t kPairCodedFlag = 1;

inline constexpr std::int64_t kEntrySize = 268;
inline constexpr std::int64_t kEntryDataOffset = 0;
inline constexpr std::int64_t kEntryPackedSize = 4;
inline constexpr std::int64_t kEntryUnpackedSize = 8;
inline constexpr std::int64_t kEntryName = 12;
inline constexpr std::int64_t kNameSize = 256;

// No picture comes near this; the bound keeps a corrupt size field or a
// pathological pair table from exhausting memory.
inline constexpr std::int64_t kMaxEntrySize = std::int64_t{64} * 1024 * 1024;

inline std::int32_t ReadInt32(std::span<const std::byte> bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | std::to_integer<std::uint32_t>(bytes[at + i]);
  return static_cast<std::int32_t>(v);
}

inline std::uint32_t ReadUint32(std::span<const std::byte> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(ReadInt32(bytes, at));
}

inline void WriteInt32(std::span<std::byte> bytes, std::size_t at, std::int32_t value) {
  auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::byte>((v >> (8 * i)) & 0xFF);
}

}  // namespace nurariko::qda
