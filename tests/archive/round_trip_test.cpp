// Pair coding and archive writing, checked by reading back.
#include <gtest/gtest.h>

#include <random>

#include "game/archive/qda.h"
#include "tests/archive/qda_fixture.h"

namespace nurariko {
namespace {

using test::Bytes;
using test::Text;

// Makes sample buffers of different character and sends them through CompressPairCoded and
// ExpandPairCoded, then through WriteQdaArchive and the readers, expecting the same bytes back.
// The generators are seeded with fixed numbers, so a failure repeats from run to run. The size
// limits and the refused names are tested on their own.
Bytes Random(std::size_t size, std::uint32_t seed) {
  std::mt19937 generator(seed);
  Bytes out(size);
  for (std::byte& b : out) b = static_cast<std::byte>(generator() & 0xFF);
  return out;
}

// Rows of a 24-bit picture: a sky gradient, a round shape of flat colour,
// a sprinkle of noise; the kind of data the archive holds.
Bytes PictureLike(int width, int height) {
  std::mt19937 generator(7);
  Bytes out;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // At 320 by 240 the limit is 9600, a circle of about 98 pixels in radius around the centre.
      const int dx = x - width / 2, dy = y - height / 2;
      int r = 40 + y * 100 / height, g = 80, b = 200 - y * 60 / height;
      if (dx * dx + dy * dy < width * height / 8) r = 250, g = 120, b = 30;
      if (generator() % 50 == 0) g = static_cast<int>(generator() & 0xFF);
      // Blue comes first, the byte order of 24-bit bitmap pixels.
      for (int v : {b, g, r}) out.push_back(static_cast<std::byte>(v));
    }
  }
  return out;
}

// The pattern must not be empty, as its size is the divisor. It may be cut at the end: 9,001 bytes
// of "ab" finish on 'a'.
Bytes Repeated(std::size_t size, std::string_view pattern) {
  Bytes out;
  while (out.size() < size) out.push_back(static_cast<std::byte>(pattern[out.size() % pattern.size()]));
  return out;
}

Bytes AllCodes(std::size_t size) {
  Bytes out(size);
  // 7 is odd, so any 256 bytes in a row hold each value once, which leaves no unused code to stand
  // for a pair.
  for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<std::byte>(i * 7 & 0xFF);
  return out;
}

struct Sample {
  const char* what;
  Bytes data;
};

std::vector<Sample> Samples() {
  return {
      {"empty", {}},
      {"one byte", test::B({0x80})},
      {"random", Random(100'000, 1)},
      {"one byte repeated", Repeated(70'000, "a")},
      {"two bytes alternating", Repeated(9'001, "ab")},
      {"every code in every block", AllCodes(50'000)},
      {"block minus one", Random(4095, 2)},
      {"block plus one", Repeated(4097, "abcab")},
      {"picture", PictureLike(320, 240)},
  };
}

TEST(PairCoding, RoundTripsEverySample) {
  for (const Sample& s : Samples()) {
    const Bytes packed = CompressPairCoded(s.data);
    // Expansion keeps bytes beyond the given size, so a result that is too long fails here as
    // well.
    EXPECT_EQ(ExpandPairCoded(packed, static_cast<std::int32_t>(s.data.size())), s.data) << s.what;
  }
}

TEST(PairCoding, ShrinksRepetitiveDataAndBarelyGrowsRandomData) {
  const Bytes picture = PictureLike(320, 240);
  EXPECT_LT(CompressPairCoded(picture).size(), picture.size() / 2);
  // The limit is 3,500 bytes for 70,000; for the noise below it is 101,000 for 100,000.
  EXPECT_LT(CompressPairCoded(Repeated(70'000, "a")).size(), 70'000u / 20);
  const Bytes noise = Random(100'000, 3);
  EXPECT_LT(CompressPairCoded(noise).size(), noise.size() + noise.size() / 100);
}

TEST(QdaWriter, ArchivesReadBackStoredAndPairCoded) {
  std::vector<QdaInput> inputs;
  // Samples() returns a fresh vector, so moving the data out affects no other test.
  for (Sample& s : Samples()) inputs.push_back({std::string(s.what) + ".bmp", std::move(s.data)});
  for (bool pairCoded : {false, true}) {
    const Bytes archive = WriteQdaArchive(inputs, pairCoded);
    const QdaDirectory directory = ReadQdaDirectory(archive);
    EXPECT_EQ(directory.pairCoded, pairCoded);
    ASSERT_EQ(directory.entries.size(), inputs.size());
    for (const QdaInput& input : inputs) {
      EXPECT_EQ(ReadQdaEntry(archive, input.name), input.bytes) << input.name << " pairCoded=" << pairCoded;
    }
  }
}

TEST(QdaWriter, RefusesNamesTheReaderCannotHold) {
  // The name field has 256 bytes and needs a terminating zero, so 255 is the longest name.
  const std::string longest(255, 'n');
  EXPECT_EQ(ReadQdaEntry(WriteQdaArchive({{longest, Text("ok")}}, true), longest), Text("ok"));
  // One byte too long, empty, and holding a zero byte, at which a reader would end the name and
  // see just "a".
  for (const std::string& name : {std::string(256, 'n'), std::string(), std::string("a\0b", 3)}) {
    EXPECT_THROW(WriteQdaArchive({{name, Text("x")}}, false), std::invalid_argument) << name.size();
  }
}

}  // namespace
}  // namespace nurariko
