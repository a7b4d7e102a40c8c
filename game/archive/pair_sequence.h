// One block of bytes during pair coding: a linked sequence of codes that also
// keeps, for every adjacent pair, the positions where it occurs, so replacing
// a pair touches only the positions it changes instead of rescanning the
// block. Private to the archive library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace nurariko::qda {

// A pair of adjacent codes, left code in the high byte.
using CodePair = std::uint16_t;

class PairSequence {
 public:
  PairSequence();

  // Starts over with the codes of a block. The tables are kept between
  // blocks: allocating them afresh for each block costs more than coding it.
  void Load(std::span<const std::byte> block);
  // The pair that occurs most often, when it occurs at least minCount times.
  // Overlapping occurrences (as in "aaa") are counted each.
  std::optional<CodePair> MostFrequent(std::int32_t minCount);
  // Replaces every occurrence of the pair by the single code; of overlapping
  // occurrences only one is replaced.
  void Replace(CodePair pair, std::uint8_t code);
  std::vector<std::uint8_t> Codes() const;

 private:
  static constexpr std::int32_t kNone = -1;

  CodePair PairAt(std::int32_t at) const;
  bool Link(std::int32_t at);  // false at the last position, which starts no pair
  void Unlink(std::int32_t at);
  void Announce(CodePair pair);
  void NoteGrown(CodePair pair);

  std::vector<std::uint8_t> code_;
  std::vector<std::int32_t> next_, prev_;          // the live sequence
  std::vector<std::int32_t> nextSame_, prevSame_;  // positions of the same pair
  std::vector<std::int32_t> first_;                // per pair: a position, or kNone
  std::vector<std::int32_t> count_;                // per pair: occurrences
  std::vector<CodePair> seen_;                     // pairs whose entries need clearing
  std::vector<CodePair> grown_;                    // pairs that grew in this replacement
  std::vector<std::uint8_t> announced_;            // per pair: already in grown_
  // Max-heap of (count << 16 | pair). An entry goes stale when its pair's
  // count changes and is set right when it comes to the top.
  std::vector<std::uint64_t> byCount_;
};

}  // namespace nurariko::qda
