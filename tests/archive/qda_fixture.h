// Archives and pair-coded blocks built byte by byte, independent of the
// writer, so the reader is checked against the layout itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nurariko::test {

using Bytes = std::vector<std::byte>;

inline Bytes B(std::initializer_list<int> values) {
  Bytes out;
  for (int v : values) out.push_back(static_cast<std::byte>(v));
  return out;
}

inline Bytes Text(std::string_view text) {
  Bytes out;
  for (char c : text) out.push_back(static_cast<std::byte>(c));
  return out;
}

inline std::string AsText(const Bytes& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline void Append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }

inline void Put32(Bytes& to, std::int32_t value) {
  for (int i = 0; i < 4; ++i)
    to.push_back(static_cast<std::byte>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF));
}

inline void Patch32(Bytes& bytes, std::size_t at, std::int32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[at + i] = static_cast<std::byte>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
}

// Where the fields of table row i sit in the file.
constexpr std::size_t RowAt(int i) { return 256 + 268 * static_cast<std::size_t>(i); }
constexpr std::size_t OffsetField(int i) { return RowAt(i); }
constexpr std::size_t PackedField(int i) { return RowAt(i) + 4; }
constexpr std::size_t UnpackedField(int i) { return RowAt(i) + 8; }
constexpr std::size_t NameField(int i) { return RowAt(i) + 12; }

struct HandEntry {
  std::string name;
  Bytes stored;                // the bytes at the entry's offset
  std::int32_t unpacked = -1;  // -1: the stored length
};

// Header, one row per entry with offsets counted here, then the data.
inline Bytes HandArchive(std::int32_t flag, const std::vector<HandEntry>& entries) {
  Bytes out;
  Put32(out, flag);
  Append(out, Text("QDA0"));
  Put32(out, static_cast<std::int32_t>(entries.size()));
  out.resize(256);
  auto offset = static_cast<std::int32_t>(256 + 268 * entries.size());
  for (const HandEntry& e : entries) {
    Put32(out, offset);
    Put32(out, static_cast<std::int32_t>(e.stored.size()));
    Put32(out, e.unpacked >= 0 ? e.unpacked : static_cast<std::int32_t>(e.stored.size()));
    Bytes name = Text(e.name);
    name.resize(256);
    Append(out, name);
    offset += static_cast<std::int32_t>(e.stored.size());
  }
  for (const HandEntry& e : entries) Append(out, e.stored);
  return out;
}

// A pair table spelled out code by code: two runs of 128 entries, a literal
// as its own code, a pair as its two halves. No skip bytes.
inline Bytes ExplicitTable(const std::map<int, std::pair<int, int>>& pairs) {
  Bytes out;
  for (int c = 0; c < 256; ++c) {
    if (c % 128 == 0) out.push_back(std::byte{0x7F});
    auto pair = pairs.find(c);
    if (pair == pairs.end()) {
      out.push_back(static_cast<std::byte>(c));
    } else {
      out.push_back(static_cast<std::byte>(pair->second.first));
      out.push_back(static_cast<std::byte>(pair->second.second));
    }
  }
  return out;
}

// Every code literal, in three bytes: skip 128, code 128 as itself, skip 127.
inline Bytes LiteralTable() { return B({0xFF, 0x80, 0xFE}); }

// One block: table, count, packed codes.
inline Bytes Block(const Bytes& table, const Bytes& codes) {
  Bytes out = table;
  Put32(out, static_cast<std::int32_t>(codes.size()));
  Append(out, codes);
  return out;
}

}  // namespace nurariko::test
