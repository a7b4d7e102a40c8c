// Expanding hand-built pair-coded blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>

#include "game/archive/qda.h"
#include "tests/archive/plain_expander.h"
#include "tests/archive/qda_fixture.h"

namespace nurariko {
namespace {

using test::Append;
using test::B;
using test::Block;
using test::Bytes;
using test::ExplicitTable;
using test::LiteralTable;
using test::Text;

std::string Expand(const Bytes& packed, std::int32_t unpackedSize) {
  return test::AsText(ExpandPairCoded(packed, unpackedSize));
}

TEST(ExpandPairCoded, SkipByte255LeavesHalfTheCodesLiteralThenReadsOneEntry) {
  // 0xFF: codes 0..127 literal; then code 128 = ('A', 'B'); 0xFE: the rest literal.
  const Bytes table = B({0xFF, 'A', 'B', 0xFE});
  EXPECT_EQ(Expand(Block(table, B({'x', 0x80, 0x81})), 4), "xAB\x81");
}

TEST(ExpandPairCoded, NestedPairsComeOutLeftSubtreeFirst) {
  const Bytes table =
      ExplicitTable({{0x80, {0x81, 0x82}}, {0x81, {'a', 'b'}}, {0x82, {'c', 0x83}}, {0x83, {'d', 'e'}}});
  EXPECT_EQ(Expand(Block(table, B({0x80, '-', 0x82})), 9), "abcde-cde");
}

TEST(ExpandPairCoded, EachBlockStartsFromAllLiterals) {
  // The first block defines 0x10 and packs nothing; the second skips over
  // 0x10 without defining it, which leaves it a plain byte again.
  Bytes packed = Block(ExplicitTable({{0x10, {'x', 'y'}}}), {});
  Append(packed, Block(LiteralTable(), B({0x10})));
  EXPECT_EQ(ExpandPairCoded(packed, 1), B({0x10}));
}

TEST(ExpandPairCoded, ACodeMeansTheSameThroughoutItsBlockOnly) {
  // 0x80 is used alone, then inside 0x81, then alone past the unpacked size;
  // 0x82 is first met inside 0x83 and then used alone. The next block gives
  // 0x80 other halves.
  const Bytes first =
      ExplicitTable({{0x80, {'a', 'b'}}, {0x81, {0x80, 'c'}}, {0x82, {'d', 'e'}}, {0x83, {0x82, 0x80}}});
  Bytes packed = Block(first, B({0x80, 0x81, 0x83, 0x82, 0x81, 0x80}));
  Append(packed, Block(ExplicitTable({{0x80, {'x', 0x81}}, {0x81, {'y', 'z'}}}), B({0x80, 0x81, 0x80})));
  EXPECT_EQ(Expand(packed, 8),
            "ababcdeabdeabcab"
            "xyzyzxyz");
}

TEST(ExpandPairCoded, ResultHasTheUnpackedSizeOrMore) {
  const Bytes packed = Block(LiteralTable(), Text("abc"));
  EXPECT_EQ(Expand(packed, 5), std::string("abc\0\0", 5));
  EXPECT_EQ(Expand(packed, 1), "abc");
  EXPECT_EQ(Expand({}, 3), std::string(3, '\0'));
}

TEST(ExpandPairCoded, DeepestPossibleNestingFitsTheStack) {
  // Code k = (k - 1, 0) for k = 1..255, code 0 the only literal: every level
  // leaves its right half waiting, 256 bytes on the stack at the bottom.
  std::map<int, std::pair<int, int>> chain;
  for (int k = 1; k < 256; ++k) chain[k] = {k - 1, 0};
  EXPECT_EQ(ExpandPairCoded(Block(ExplicitTable(chain), B({255})), 0).size(), 256u);
}

// A random well-formed block: pairs defined in a random order of codes,
// each from literals and pairs defined before it (so none loops), often from
// the one just before (so some nest deeply), none expanding past 500 bytes.
Bytes RandomBlock(std::mt19937& random) {
  std::vector<int> codes(256);
  for (int k = 0; k < 256; ++k) codes[k] = k;
  std::shuffle(codes.begin(), codes.end(), random);
  const int pairs = static_cast<int>(random() % 200);
  auto literal = [&] { return codes[pairs + random() % (256 - pairs)]; };
  std::map<int, std::pair<int, int>> table;
  std::array<int, 256> length;
  length.fill(1);
  for (int i = 0; i < pairs; ++i) {
    auto half = [&] { return i > 0 && random() % 2 ? codes[random() % i] : literal(); };
    int l = i > 0 && random() % 2 ? codes[i - 1] : half();
    int r = half();
    if (length[l] + length[r] > 500) l = literal(), r = literal();
    table[codes[i]] = {l, r};
    length[codes[i]] = length[l] + length[r];
  }
  Bytes body(random() % 200);
  for (std::byte& c : body) {
    c = static_cast<std::byte>(pairs > 0 && random() % 4 ? codes[random() % pairs] : random() & 0xFF);
  }
  return Block(ExplicitTable(table), body);
}

// Blocks whose tables nest and differ from block to block expand exactly as
// the format's plain stack expansion does, whatever the unpacked size says.
TEST(ExpandPairCoded, MatchesThePlainExpansionOnRandomBlocks) {
  std::mt19937 random(17);
  for (int round = 0; round < 200; ++round) {
    Bytes packed;
    for (int blocks = 1 + static_cast<int>(random() % 4); blocks > 0; --blocks)
      Append(packed, RandomBlock(random));
    Bytes whole(1 << 20);
    const std::size_t length = test::PlainExpand(packed, whole);
    ASSERT_LT(length, whole.size());
    const auto unpacked = static_cast<std::int32_t>(random() % (2 * length + 2));
    whole.resize(std::max<std::size_t>(length, unpacked));
    ASSERT_EQ(ExpandPairCoded(packed, unpacked), whole) << "round " << round;
  }
}

// Packed bytes that break the format: every one is refused.
TEST(ExpandPairCoded, RefusesBrokenBlocks) {
  Bytes pastInRun = B({0xFF, 0x80, 0x7F});  // codes 129..256: one too many
  for (int c = 129; c < 256; ++c) pastInRun.push_back(static_cast<std::byte>(c));
  pastInRun.push_back(std::byte{0});
  Append(pastInRun, B({0, 0, 0, 0}));

  Bytes countCut = LiteralTable();
  Append(countCut, B({3, 0}));
  Bytes countTooLarge = LiteralTable();
  Append(countTooLarge, B({5, 0, 0, 0, 'a', 'b'}));
  Bytes hugeCount = LiteralTable();
  Append(hugeCount, B({0xFF, 0xFF, 0xFF, 0xFF, 'a'}));

  std::map<int, std::pair<int, int>> doubling;  // code k = (k - 1, k - 1): 2^k bytes
  for (int k = 1; k <= 27; ++k) doubling[k] = {k - 1, k - 1};

  const struct {
    const char* what;
    Bytes packed;
  } cases[] = {
      {"skip passes 256", Block(B({0xFF, 0x80, 0xFF}), Text("a"))},
      {"entries pass 256", pastInRun},
      {"table cut short", B({0xFF, 0x80})},
      {"right half cut short", B({0x7F, 5})},
      {"count cut short", countCut},
      {"count beyond the packed bytes", countTooLarge},
      {"count near 2^32", hugeCount},
      {"pairs that loop", Block(ExplicitTable({{0x80, {0x81, 'a'}}, {0x81, {0x80, 'b'}}}), B({0x80}))},
      {"code that is its own right half", Block(ExplicitTable({{0x80, {'a', 0x80}}}), B({0x80}))},
      {"expansion beyond 64 MiB", Block(ExplicitTable(doubling), B({27}))},
      {"good block then a cut one",
       [] {
         Bytes two = Block(LiteralTable(), Text("ok"));
         Append(two, B({0xFF}));
         return two;
       }()},
  };
  for (const auto& c : cases) EXPECT_THROW(ExpandPairCoded(c.packed, 4), EQDAError) << c.what;
}

TEST(ExpandPairCoded, RefusesUnpackedSizeOutOfRange) {
  EXPECT_THROW(ExpandPairCoded({}, -1), EQDAError);
  EXPECT_THROW(ExpandPairCoded({}, 64 * 1024 * 1024 + 1), EQDAError);
}

}  // namespace
}  // namespace nurariko
