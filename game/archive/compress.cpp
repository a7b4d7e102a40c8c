// Pair coding, the writing side of ExpandPairCoded: within each block, the
// most frequent pair of adjacent codes is replaced by a code the block does
// not use, again and again while that pays.
#include <algorithm>
#include <array>

#include "game/archive/pair_sequence.h"
#include "game/archive/qda.h"
#include "game/archive/qda_layout.h"

namespace nurariko {
namespace {

constexpr int kCodes = 256;
// Smaller blocks leave more codes unused in each, larger ones pay for fewer
// tables; the game's pictures come out smallest around 4 KiB.
constexpr std::size_t kBlockSize = std::size_t{4} * 1024;
// A pair costs two or three table bytes and saves one byte per occurrence.
constexpr std::int32_t kMinPairCount = 3;
constexpr int kMaxSkip = 128;
constexpr int kMaxEntriesPerRun = 128;

using CodeTable = std::array<std::uint8_t, kCodes>;

struct PairTable {
  CodeTable left;
  CodeTable right{};
  PairTable() {
    for (int k = 0; k < kCodes; ++k) left[k] = static_cast<std::uint8_t>(k);
  }
  bool IsLiteral(int code) const { return left[code] == code; }
};

void Put(std::vector<std::byte>& out, int value) { out.push_back(static_cast<std::byte>(value)); }

void PutEntry(const PairTable& table, int code, std::vector<std::byte>& out) {
  Put(out, table.left[code]);
  if (!table.IsLiteral(code)) Put(out, table.right[code]);
}

// Runs of literal codes become one skip byte (127 + run length), which the
// reader always follows with one entry; runs of pairs become a count byte
// (entries - 1) and their entries.
void AppendPairTable(const PairTable& table, std::vector<std::byte>& out) {
  int code = 0;
  while (code < kCodes) {
    int run = 0;
    while (code + run < kCodes && run < kMaxSkip && table.IsLiteral(code + run)) ++run;
    if (run > 0) {
      Put(out, 127 + run);
      code += run;
      if (code < kCodes) PutEntry(table, code++, out);
      continue;
    }
    while (code + run < kCodes && run < kMaxEntriesPerRun && !table.IsLiteral(code + run)) ++run;
    Put(out, run - 1);
    for (int end = code + run; code < end; ++code) PutEntry(table, code, out);
  }
}

std::vector<std::uint8_t> UnusedCodes(std::span<const std::byte> block) {
  std::array<bool, kCodes> used{};
  for (std::byte b : block) used[std::to_integer<std::uint8_t>(b)] = true;
  std::vector<std::uint8_t> unused;
  for (int k = 0; k < kCodes; ++k) {
    if (!used[k]) unused.push_back(static_cast<std::uint8_t>(k));
  }
  return unused;
}

// Every new pair may contain earlier pairs, so nesting grows by at most one
// per pair; a non-empty block leaves at most 255 codes free, which keeps the
// expansion within the reader's 256-byte stack.
void CompressBlock(std::span<const std::byte> block, qda::PairSequence& sequence,
                   std::vector<std::byte>& out) {
  sequence.Load(block);
  PairTable table;
  for (std::uint8_t code : UnusedCodes(block)) {
    std::optional<qda::CodePair> pair = sequence.MostFrequent(kMinPairCount);
    if (!pair) break;
    table.left[code] = static_cast<std::uint8_t>(*pair >> 8);
    table.right[code] = static_cast<std::uint8_t>(*pair & 0xFF);
    sequence.Replace(*pair, code);
  }
  AppendPairTable(table, out);
  std::vector<std::uint8_t> codes = sequence.Codes();
  std::size_t countAt = out.size();
  out.resize(countAt + 4);
  qda::WriteInt32(out, countAt, static_cast<std::int32_t>(codes.size()));
  for (std::uint8_t c : codes) Put(out, c);
}

}  // namespace

std::vector<std::byte> CompressPairCoded(std::span<const std::byte> data) {
  std::vector<std::byte> out;
  qda::PairSequence sequence;
  for (std::size_t at = 0; at < data.size(); at += kBlockSize) {
    CompressBlock(data.subspan(at, std::min(kBlockSize, data.size() - at)), sequence, out);
  }
  return out;
}

}  // namespace nurariko
