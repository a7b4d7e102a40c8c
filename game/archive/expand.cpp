// Expansion of pair-coded entries. Each block carries its own pair table,
// then a count of packed bytes; every packed byte expands, through the table,
// into one or more output bytes.
//
// A code means the same bytes everywhere in its block, so only its first use
// is taken apart pair by pair; every later use copies what that first use
// wrote. Most packed bytes thus cost one copy instead of a push and a pop per
// byte they stand for.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

#include "game/archive/qda.h"
#include "game/archive/qda_layout.h"

namespace nurariko {
namespace {

constexpr int kCodes = 256;
constexpr std::size_t kStackSize = 256;
// Expanded length of a code whose pairs refer back to itself: it never ends.
constexpr std::uint64_t kEndless = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint64_t kTooLong = qda::kMaxEntrySize + 1;

using CodeTable = std::array<std::uint8_t, kCodes>;

[[noreturn]] void Truncated() { throw EQDAError("圧縮データが途中で切れています"); }
[[noreturn]] void CorruptTable() { throw EQDAError("圧縮データの対応表が壊れています"); }
[[noreturn]] void TooLarge() { throw EQDAError("圧縮データの展開結果が大きすぎます"); }

class PackedReader {
 public:
  explicit PackedReader(std::span<const std::byte> bytes) : bytes_(bytes) {}

  bool AtEnd() const { return pos_ >= bytes_.size(); }
  std::size_t Remaining() const { return bytes_.size() - pos_; }

  std::uint8_t Byte() {
    Need(1);
    return std::to_integer<std::uint8_t>(bytes_[pos_++]);
  }
  std::uint32_t Uint32() {
    Need(4);
    std::uint32_t v = qda::ReadUint32(bytes_, pos_);
    pos_ += 4;
    return v;
  }
  std::span<const std::byte> Bytes(std::size_t count) {
    Need(count);
    auto part = bytes_.subspan(pos_, count);
    pos_ += count;
    return part;
  }

 private:
  void Need(std::size_t count) const {
    if (Remaining() < count) Truncated();
  }

  std::span<const std::byte> bytes_;
  std::size_t pos_ = 0;
};

// The result, sized to the unpacked size at first. Writing past that size
// lengthens it; short data leaves the zeroed tail as it is.
class Output {
 public:
  explicit Output(std::size_t initialSize) : bytes_(initialSize) {}

  std::size_t Position() const { return pos_; }
  bool HasRoomForOne() const { return pos_ < bytes_.size(); }
  void MakeRoom(std::size_t count) {
    if (bytes_.size() - pos_ < count) bytes_.resize(pos_ + count);
  }
  // Only after HasRoomForOne() or MakeRoom().
  void Put(std::uint8_t value) { bytes_[pos_++] = std::byte{value}; }
  // The `count` bytes written from `from` on, again; they end before the
  // current position, so the ranges never overlap.
  void Repeat(std::size_t from, std::size_t count) {
    std::memcpy(bytes_.data() + pos_, bytes_.data() + from, count);
    pos_ += count;
  }
  std::vector<std::byte> Take() { return std::move(bytes_); }

 private:
  std::vector<std::byte> bytes_;
  std::size_t pos_ = 0;
};

// Reads one block's pair table. A byte n above 127 leaves the next n - 127
// codes literal and is followed by one entry; otherwise n + 1 entries follow.
// An entry is a left code, and a right code only when left differs from the
// code being defined.
void ReadPairTable(PackedReader& in, CodeTable& left, CodeTable& right) {
  for (int k = 0; k < kCodes; ++k) left[k] = static_cast<std::uint8_t>(k);
  int c = 0;
  int n = in.Byte();
  for (;;) {
    if (n > 127) {
      c += n - 127;
      n = 0;
    }
    if (c > kCodes) CorruptTable();
    if (c == kCodes) return;
    for (int i = 0; i <= n; ++i) {
      if (c == kCodes) CorruptTable();
      std::uint8_t l = in.Byte();
      left[c] = l;
      if (l != c) right[c] = in.Byte();
      ++c;
    }
    if (c == kCodes) return;
    n = in.Byte();
  }
}

std::uint64_t Sum(std::uint64_t a, std::uint64_t b) {
  if (a == kEndless || b == kEndless) return kEndless;
  return std::min(a + b, kTooLong);
}

// One block's packed bytes expanded through its table.
class BlockExpander {
 public:
  BlockExpander(const CodeTable& left, const CodeTable& right) : left_(left), right_(right) {}

  void Expand(std::span<const std::byte> codes, Output& out) {
    for (std::byte packed : codes) {
      const auto x = std::to_integer<std::uint8_t>(packed);
      if (left_[x] == x && out.HasRoomForOne()) {
        out.Put(x);
      } else {
        ExpandCode(x, out);
      }
    }
  }

 private:
  enum class Mark : std::uint8_t { kNew, kOpen, kDone };
  static constexpr std::size_t kNotWritten = std::numeric_limits<std::size_t>::max();

  void ExpandCode(std::uint8_t x, Output& out) {
    // The length is known before anything is written, so a table whose pairs
    // loop, or one packed byte that would expand to gigabytes, is refused at
    // once instead of after a long fruitless expansion.
    const std::uint64_t length = Length(x);
    if (length == kEndless) CorruptTable();
    if (out.Position() + length > static_cast<std::uint64_t>(qda::kMaxEntrySize)) TooLarge();
    out.MakeRoom(static_cast<std::size_t>(length));
    if (firstAt_[x] != kNotWritten) {
      out.Repeat(firstAt_[x], static_cast<std::size_t>(length));
    } else {
      TakeApart(x, out);
    }
  }

  // The first use of a pair code: left half first, through a fixed stack.
  // Every code met on the way that was written before in this block is
  // copied whole; every one that was not notes where it starts.
  void TakeApart(std::uint8_t x, Output& out) {
    std::array<std::uint8_t, kStackSize> stack;
    std::size_t depth = 0;
    stack[depth++] = x;
    while (depth > 0) {
      const std::uint8_t y = stack[--depth];
      if (left_[y] == y) {
        out.Put(y);
      } else if (firstAt_[y] != kNotWritten) {
        out.Repeat(firstAt_[y], static_cast<std::size_t>(length_[y]));
      } else {
        firstAt_[y] = out.Position();
        // Cannot happen once looping tables are refused (256 codes nest at
        // most 255 deep, needing 256 bytes); it keeps the fixed stack safe.
        if (depth + 2 > kStackSize) throw EQDAError("圧縮データの展開に必要なスタックが足りません");
        stack[depth++] = right_[y];
        stack[depth++] = left_[y];  // on top: the left half comes out first
      }
    }
  }

  // Length of a code's expansion, found once per block for the codes it uses.
  std::uint64_t Length(std::uint8_t x) {
    if (mark_[x] == Mark::kDone) return length_[x];
    if (mark_[x] == Mark::kOpen) return kEndless;
    mark_[x] = Mark::kOpen;
    length_[x] = left_[x] == x ? 1 : Sum(Length(left_[x]), Length(right_[x]));
    mark_[x] = Mark::kDone;
    return length_[x];
  }

  const CodeTable& left_;
  const CodeTable& right_;
  std::array<Mark, kCodes> mark_{};
  std::array<std::uint64_t, kCodes> length_;  // read only where mark_ is kDone
  std::array<std::size_t, kCodes> firstAt_ = [] {
    std::array<std::size_t, kCodes> none;
    none.fill(kNotWritten);
    return none;
  }();
};

void ExpandBlock(PackedReader& in, CodeTable& left, CodeTable& right, Output& out) {
  ReadPairTable(in, left, right);
  const std::uint32_t count = in.Uint32();
  const std::span<const std::byte> codes = in.Bytes(count);
  BlockExpander(left, right).Expand(codes, out);
}

}  // namespace

std::vector<std::byte> ExpandPairCoded(std::span<const std::byte> packed, std::int32_t unpackedSize) {
  if (unpackedSize < 0) throw EQDAError("圧縮データの展開後のサイズが負です");
  if (unpackedSize > qda::kMaxEntrySize) TooLarge();
  Output out(static_cast<std::size_t>(unpackedSize));
  PackedReader in(packed);
  // Each block turns every code back into a literal but leaves the right
  // halves as they were; a right half is read only for a pair the block
  // itself defines, so nothing of an earlier block leaks into a later one.
  CodeTable left{};
  CodeTable right{};
  while (!in.AtEnd()) ExpandBlock(in, left, right, out);
  return out.Take();
}

}  // namespace nurariko
