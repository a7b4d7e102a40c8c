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

// Copies move whole 16-byte chunks: a copy may write up to 15 bytes past its
// end (the next copy overwrites them) and read as far past its source.
constexpr std::size_t kChunk = 16;
constexpr std::size_t kSlack = kChunk - 1;

// `count` (at least 1) bytes from `from` to `to`. The source may run into the
// destination only beyond its first `count` bytes, as when the source is
// earlier output that ends where the destination starts.
inline void CopyChunks(std::byte* to, const std::byte* from, std::size_t count) {
  for (std::size_t done = 0; done < count; done += kChunk) {
    std::byte chunk[kChunk];
    std::memcpy(chunk, from + done, kChunk);
    std::memcpy(to + done, chunk, kChunk);
  }
}

// The result, sized to the unpacked size at first, with room behind it for
// the chunks' overshoot. Writing past the unpacked size lengthens it; short
// data leaves the zeroed tail as it is.
class Output {
 public:
  explicit Output(std::size_t initialSize) : bytes_(initialSize + kSlack), size_(initialSize) {}

  std::byte* Data() { return bytes_.data(); }
  std::size_t Position() const { return pos_; }
  std::size_t Room() const { return size_ - pos_; }
  // Lengthens the result to hold `count` more bytes; true when that moved it.
  bool MakeRoom(std::size_t count) {
    if (Room() >= count) return false;
    const std::byte* before = bytes_.data();
    size_ = pos_ + count;
    bytes_.resize(size_ + kSlack);
    return bytes_.data() != before;
  }
  // Only within Room().
  void Append(const std::byte* from, std::size_t count) {
    CopyChunks(bytes_.data() + pos_, from, count);
    pos_ += count;
  }
  std::vector<std::byte> Take() {
    // The last chunk may have left bytes behind the end of the data.
    std::fill(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
              bytes_.begin() + static_cast<std::ptrdiff_t>(std::min(pos_ + kSlack, size_)), std::byte{0});
    bytes_.resize(size_);
    return std::move(bytes_);
  }

 private:
  std::vector<std::byte> bytes_;
  std::size_t size_;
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

// Every code as the bytes it stands for: a literal as itself, the chunk
// overshoot included.
constexpr auto kLiterals = [] {
  std::array<std::byte, kCodes + kChunk> literals{};
  for (int k = 0; k < kCodes; ++k) literals[k] = static_cast<std::byte>(k);
  return literals;
}();

// One block's packed bytes expanded through its table. Every code that is
// ready (a literal, or a pair already written in this block) is one copy
// from where its bytes are; a pair's first use takes it apart.
class BlockExpander {
 public:
  BlockExpander(const CodeTable& left, const CodeTable& right, Output& out)
      : left_(left), right_(right), out_(out) {
    for (int k = 0; k < kCodes; ++k) {
      ready_[k] = left_[k] == k ? 1 : 0;
      from_[k] = &kLiterals[k];
    }
  }

  void Expand(std::span<const std::byte> codes) {
    for (std::byte packed : codes) {
      const auto x = std::to_integer<std::uint8_t>(packed);
      const std::size_t length = ready_[x];
      if (length != 0 && length <= out_.Room()) {
        out_.Append(from_[x], length);
      } else {
        ExpandCode(x);
      }
    }
  }

 private:
  enum class Mark : std::uint8_t { kNew, kOpen, kDone };

  void ExpandCode(std::uint8_t x) {
    // The length is known before anything is written, so a table whose pairs
    // loop, or one packed byte that would expand to gigabytes, is refused at
    // once instead of after a long fruitless expansion.
    const std::uint64_t length = Length(x);
    if (length == kEndless) CorruptTable();
    if (out_.Position() + length > static_cast<std::uint64_t>(qda::kMaxEntrySize)) TooLarge();
    if (out_.MakeRoom(static_cast<std::size_t>(length))) FollowMovedOutput();
    if (ready_[x] != 0) {
      out_.Append(from_[x], ready_[x]);
    } else {
      TakeApart(x);
    }
  }

  // The first use of a pair code: left half first, through a fixed stack.
  // A ready code met on the way is copied whole; a pair that is not notes
  // where it starts and is ready from then on (a code never contains itself,
  // so no copy reads it before it is complete).
  void TakeApart(std::uint8_t x) {
    std::array<std::uint8_t, kStackSize> stack;
    std::size_t depth = 0;
    stack[depth++] = x;
    while (depth > 0) {
      const std::uint8_t y = stack[--depth];
      if (ready_[y] != 0) {
        out_.Append(from_[y], ready_[y]);
        continue;
      }
      firstAt_[y] = out_.Position();
      from_[y] = out_.Data() + firstAt_[y];
      ready_[y] = static_cast<std::uint32_t>(length_[y]);
      // Cannot happen once looping tables are refused (256 codes nest at
      // most 255 deep, needing 256 bytes); it keeps the fixed stack safe.
      if (depth + 2 > kStackSize) throw EQDAError("圧縮データの展開に必要なスタックが足りません");
      stack[depth++] = right_[y];
      stack[depth++] = left_[y];  // on top: the left half comes out first
    }
  }

  void FollowMovedOutput() {
    for (int k = 0; k < kCodes; ++k) {
      if (left_[k] != k && ready_[k] != 0) from_[k] = out_.Data() + firstAt_[k];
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
  Output& out_;
  std::array<std::uint32_t, kCodes> ready_;    // bytes a ready code stands for, else 0
  std::array<const std::byte*, kCodes> from_;  // where a ready code's bytes are
  std::array<std::size_t, kCodes> firstAt_;    // where a pair was first written
  std::array<Mark, kCodes> mark_{};
  std::array<std::uint64_t, kCodes> length_;  // read only where mark_ is kDone
};

void ExpandBlock(PackedReader& in, CodeTable& left, CodeTable& right, Output& out) {
  ReadPairTable(in, left, right);
  const std::uint32_t count = in.Uint32();
  const std::span<const std::byte> codes = in.Bytes(count);
  BlockExpander(left, right, out).Expand(codes);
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
