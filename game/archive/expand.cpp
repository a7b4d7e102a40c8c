// Expansion of pair-coded entries. Each block carries its own pair table,
// then a count of packed bytes; every packed byte expands, through the table,
// into one or more output bytes.
#include <algorithm>
#include <array>
#include <cstdint>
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

 private:
  void Need(std::size_t count) const {
    if (Remaining() < count) throw EQDAError("圧縮データが途中で切れています");
  }

  std::span<const std::byte> bytes_;
  std::size_t pos_ = 0;
};

class Output {
 public:
  explicit Output(std::size_t initialSize) : bytes_(initialSize) {}

  std::size_t Position() const { return pos_; }
  void Put(std::uint8_t value) {
    // Writing past the unpacked size lengthens the result; short data leaves
    // the zeroed tail as it is.
    if (pos_ < bytes_.size()) {
      bytes_[pos_] = std::byte{value};
    } else {
      bytes_.push_back(std::byte{value});
    }
    ++pos_;
  }
  std::vector<std::byte> Take() { return std::move(bytes_); }

 private:
  std::vector<std::byte> bytes_;
  std::size_t pos_ = 0;
};

[[noreturn]] void CorruptTable() { throw EQDAError("圧縮データの対応表が壊れています"); }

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

// Length of each code's expansion, found before expanding so that a table
// whose pairs loop, or one packed byte that would expand to gigabytes, is
// refused at once instead of after a long fruitless expansion.
class ExpansionLengths {
 public:
  ExpansionLengths(const CodeTable& left, const CodeTable& right) : left_(left), right_(right) {
    for (int k = 0; k < kCodes; ++k) Of(static_cast<std::uint8_t>(k));
  }
  std::uint64_t operator[](std::uint8_t code) const { return length_[code]; }

 private:
  enum class Mark : std::uint8_t { kNew, kOpen, kDone };

  std::uint64_t Of(std::uint8_t x) {
    if (mark_[x] == Mark::kDone) return length_[x];
    if (mark_[x] == Mark::kOpen) return kEndless;
    mark_[x] = Mark::kOpen;
    length_[x] = left_[x] == x ? 1 : Sum(Of(left_[x]), Of(right_[x]));
    mark_[x] = Mark::kDone;
    return length_[x];
  }

  const CodeTable& left_;
  const CodeTable& right_;
  std::array<Mark, kCodes> mark_{};
  std::array<std::uint64_t, kCodes> length_{};
};

void ExpandBlock(PackedReader& in, CodeTable& left, CodeTable& right, Output& out) {
  ReadPairTable(in, left, right);
  std::uint32_t count = in.Uint32();
  if (count > in.Remaining()) throw EQDAError("圧縮データが途中で切れています");
  const ExpansionLengths lengths(left, right);

  std::array<std::uint8_t, kStackSize> stack;
  std::size_t depth = 0;
  for (;;) {
    std::uint8_t x;
    if (depth > 0) {
      x = stack[--depth];
    } else {
      if (count == 0) return;
      --count;
      x = in.Byte();
      if (lengths[x] == kEndless) CorruptTable();
      if (out.Position() + lengths[x] > static_cast<std::uint64_t>(qda::kMaxEntrySize)) {
        throw EQDAError("圧縮データの展開結果が大きすぎます");
      }
    }
    if (left[x] == x) {
      out.Put(x);
    } else {
      // Cannot happen once looping tables are refused (256 codes nest at
      // most 255 deep, needing 256 bytes); it keeps the fixed stack safe.
      if (depth + 2 > kStackSize) throw EQDAError("圧縮データの展開に必要なスタックが足りません");
      stack[depth++] = right[x];
      stack[depth++] = left[x];  // on top: the left half comes out first
    }
  }
}

}  // namespace

std::vector<std::byte> ExpandPairCoded(std::span<const std::byte> packed, std::int32_t unpackedSize) {
  if (unpackedSize < 0) throw EQDAError("圧縮データの展開後のサイズが負です");
  if (unpackedSize > qda::kMaxEntrySize) throw EQDAError("圧縮データの展開結果が大きすぎます");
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
