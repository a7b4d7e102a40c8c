/*
 * Load chains a block's positions and threads each into a list of positions sharing its pair; then
 * MostFrequent names a pair and Replace merges it, round after round, until Codes reads off what
 * is left. Link and Unlink keep the lists and counts exact at each step. The heap may lag behind
 * them, but a pair that occurs always has an entry at least as high as its count, so the first
 * entry found to be current is the true maximum.
 */
#include "game/archive/pair_sequence.h"

#include <algorithm>

namespace nurariko::qda {
namespace {

constexpr std::size_t kPairs = std::size_t{256} * 256;

// The count sits above the pair's 16 bits, so it decides the order and equal counts fall to the
// larger pair value: 3 occurrences of 0x6162 give 0x36162.
std::uint64_t HeapKey(std::int32_t count, CodePair pair) {
  return static_cast<std::uint64_t>(count) << 16 | pair;
}

}  // namespace

PairSequence::PairSequence() : first_(kPairs, kNone), count_(kPairs, 0), announced_(kPairs, 0) {}

void PairSequence::Load(std::span<const std::byte> block) {
  // Clearing just the pairs that were seen avoids sweeping all 65,536 table slots for each block.
  for (CodePair pair : seen_) {
    first_[pair] = kNone;
    count_[pair] = 0;
  }
  seen_.clear();
  byCount_.clear();

  const auto size = static_cast<std::int32_t>(block.size());
  code_.resize(size);
  next_.resize(size);
  prev_.resize(size);
  nextSame_.assign(size, kNone);
  prevSame_.assign(size, kNone);
  for (std::int32_t i = 0; i < size; ++i) {
    code_[i] = std::to_integer<std::uint8_t>(block[i]);
    next_[i] = i + 1 < size ? i + 1 : kNone;
    // For position 0 this gives -1, which is kNone.
    prev_[i] = i - 1;
  }
  // Link inserts at the head, so going backwards leaves each list in ascending order and Replace
  // starts at the leftmost occurrence.
  for (std::int32_t i = size - 1; i >= 0; --i) Link(i);
  for (CodePair pair : seen_) byCount_.push_back(HeapKey(count_[pair], pair));
  std::make_heap(byCount_.begin(), byCount_.end());
}

CodePair PairSequence::PairAt(std::int32_t at) const {
  return static_cast<CodePair>(code_[at] << 8 | code_[next_[at]]);
}

void PairSequence::Announce(CodePair pair) {
  byCount_.push_back(HeapKey(count_[pair], pair));
  std::push_heap(byCount_.begin(), byCount_.end());
}

bool PairSequence::Link(std::int32_t at) {
  if (next_[at] == kNone) return false;
  CodePair pair = PairAt(at);
  prevSame_[at] = kNone;
  nextSame_[at] = first_[pair];
  if (first_[pair] != kNone) prevSame_[first_[pair]] = at;
  first_[pair] = at;
  if (count_[pair]++ == 0) seen_.push_back(pair);
  return true;
}

// The list is found through the codes as they stand now, so this must run before code_ or next_
// changes around the position.
void PairSequence::Unlink(std::int32_t at) {
  if (next_[at] == kNone) return;
  CodePair pair = PairAt(at);
  if (prevSame_[at] != kNone) {
    nextSame_[prevSame_[at]] = nextSame_[at];
  } else {
    first_[pair] = nextSame_[at];
  }
  if (nextSame_[at] != kNone) prevSame_[nextSame_[at]] = prevSame_[at];
  --count_[pair];
}

std::optional<CodePair> PairSequence::MostFrequent(std::int32_t minCount) {
  while (!byCount_.empty()) {
    const auto count = static_cast<std::int32_t>(byCount_.front() >> 16);
    const auto pair = static_cast<CodePair>(byCount_.front() & 0xFFFF);
    if (count == count_[pair]) {
      if (count < minCount) return std::nullopt;
      // The entry stays in the heap; once Replace has brought the pair's count to 0, a later call
      // drops it as stale.
      return pair;
    }
    std::pop_heap(byCount_.begin(), byCount_.end());
    byCount_.pop_back();
    // A lower count than announced has no entry of its own yet; a higher one has.
    if (count_[pair] > 0 && count_[pair] < count) Announce(pair);
  }
  return std::nullopt;
}

// The code must not occur in the sequence yet, or merged and original codes could not be told
// apart. In "aaa", merging positions 0 and 1 also unlinks the pair at 1, which leaves the new code
// followed by "a".
void PairSequence::Replace(CodePair pair, std::uint8_t code) {
  while (first_[pair] != kNone) {
    const std::int32_t at = first_[pair];
    const std::int32_t right = next_[at];
    const std::int32_t before = prev_[at];
    const std::int32_t after = next_[right];
    // The pairs that end at, start at and start after the two merged codes change.
    if (before != kNone) Unlink(before);
    Unlink(at);
    Unlink(right);
    code_[at] = code;
    next_[at] = after;
    if (after != kNone) prev_[after] = at;
    if (before != kNone && Link(before)) NoteGrown(PairAt(before));
    if (Link(at)) NoteGrown(PairAt(at));
  }
  // Only pairs holding the new code grew; one heap entry each, at their final
  // counts, keeps the heap small.
  for (CodePair grown : grown_) {
    announced_[grown] = 0;
    // A pair can grow and vanish within one replacement: turning "abab" into "XX" passes through
    // "Xab", so "Xa" is noted but ends at 0.
    if (count_[grown] > 0) Announce(grown);
  }
  grown_.clear();
}

void PairSequence::NoteGrown(CodePair pair) {
  if (announced_[pair]) return;
  announced_[pair] = 1;
  grown_.push_back(pair);
}

std::vector<std::uint8_t> PairSequence::Codes() const {
  std::vector<std::uint8_t> codes;
  // Merging keeps the left position, so position 0 always starts the sequence.
  for (std::int32_t at = code_.empty() ? kNone : 0; at != kNone; at = next_[at]) codes.push_back(code_[at]);
  return codes;
}

}  // namespace nurariko::qda
