#include "platform/music/mp3_duration.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "common/files.h"
#include "mp3_fixture.h"
#include "tests/common/temp_folder.h"

namespace nurariko {
namespace {

using testing::AppendFrames;
using testing::kMpeg1Layer3;
using testing::kMpeg2Layer3;
using testing::Mp3Bytes;

std::vector<std::byte> Text(std::string_view s) {
  std::vector<std::byte> out;
  for (char c : s) out.push_back(std::byte(c));
  return out;
}

void Append(std::vector<std::byte>& out, const std::vector<std::byte>& more) {
  out.insert(out.end(), more.begin(), more.end());
}

// An ID3v2.3 tag of `size` bytes after its header (syncsafe size), holding a
// false frame sync.
std::vector<std::byte> Id3Tag(std::size_t size) {
  std::vector<std::byte> tag = Text("ID3\x03");
  Append(tag, {std::byte{0}, std::byte{0}, std::byte((size >> 21) & 0x7F), std::byte((size >> 14) & 0x7F),
               std::byte((size >> 7) & 0x7F), std::byte(size & 0x7F)});
  Append(tag, {std::byte{0xFF}, std::byte{0xFB}, std::byte{0x90}, std::byte{0}});
  tag.resize(10 + size);
  return tag;
}

std::vector<std::byte> Garbage(std::size_t bytes) {
  std::mt19937 random(13);
  std::vector<std::byte> out(bytes);
  for (std::byte& b : out) b = std::byte(random());
  return out;
}

TEST(Mp3Duration, ConstantBitRateGivesTheLengthFromTheHeadAlone) {
  // 1000 frames: 417 000 bytes at 128 kbit/s, 208 000 bytes at 64 kbit/s.
  for (const auto& [stream, ms] : {std::pair{kMpeg1Layer3, 26062}, std::pair{kMpeg2Layer3, 26000}}) {
    const auto whole = Mp3Bytes(stream, 1000);
    EXPECT_EQ(Mp3DurationMs(whole, whole.size()), ms);
    const std::span<const std::byte> head(whole.data(), kMp3HeadBytes);
    EXPECT_EQ(Mp3DurationMs(head, whole.size()), ms) << "the rest of the file is not needed";
  }
  EXPECT_EQ(WholeSeconds(26062), 26);
}

TEST(Mp3Duration, TrustsTheEncodersFrameCount) {
  // An Info header in the first frame declares 2000 frames; only 10 follow.
  auto file = Mp3Bytes(kMpeg1Layer3, 11);
  const std::size_t at = 4 + 32;
  for (std::size_t i = 0; i < 4; ++i) file[at + i] = std::byte("Info"[i]);
  file[at + 7] = std::byte{1};  // frame count present
  file[at + 10] = std::byte{0x07};
  file[at + 11] = std::byte{0xD0};  // 2000
  EXPECT_EQ(Mp3DurationMs(file, file.size()), 52244);
}

TEST(Mp3Duration, JunkBeforeTheFirstFrameIsSkipped) {
  std::vector<std::byte> file = Text("junk\xFF\xFB\x90");  // a lone sync pattern
  AppendFrames(file, kMpeg1Layer3, 1000);
  EXPECT_EQ(Mp3DurationMs(file, file.size()), 26062);
  // A frame that runs past a cut head, or is not followed by another, is none.
  const auto frames = Mp3Bytes(kMpeg1Layer3, 3);
  EXPECT_EQ(Mp3DurationMs(std::span(frames.data(), 419), frames.size()), 0);
  EXPECT_EQ(Mp3DurationMs(std::span(frames.data(), 417), frames.size()), 0);
  EXPECT_EQ(Mp3DurationMs(std::span(frames.data(), 417), 417), 26) << "a piece of one frame";
}

TEST(Mp3Duration, NoFramesGiveZero) {
  EXPECT_EQ(Mp3DurationMs({}, 0), 0);
  EXPECT_EQ(Mp3DurationMs(Text("RIFF....WAVEfmt "), 16), 0);
  const auto garbage = Garbage(kMp3HeadBytes);
  EXPECT_EQ(Mp3DurationMs(garbage, 100u << 20), 0);
}

// Without a length header, a variable bit rate fools the head's guess both
// ways; counting the frames, as a decoder does, finds the true length.
TEST(Mp3Duration, FramesCountedThroughTheFileGiveAVariableBitRatesTrueLength) {
  using testing::kMpeg1Layer3At32;
  using testing::kMpeg1Layer3At320;
  struct Case {
    const char* name;
    std::vector<std::byte> bytes;
    int frames;
  };
  std::vector<std::byte> tagged = Id3Tag(300);
  Append(tagged, testing::VbrMp3Bytes(5, kMpeg1Layer3At32, 300, kMpeg1Layer3At320));
  tagged.resize(tagged.size() + 128, std::byte{'T'});  // an ID3v1 tag at the end
  const Case cases[] = {
      {"a loud intro: guessed far too short",
       testing::VbrMp3Bytes(20, kMpeg1Layer3At320, 700, kMpeg1Layer3At32), 720},
      {"a quiet intro: guessed far too long",
       testing::VbrMp3Bytes(20, kMpeg1Layer3At32, 700, kMpeg1Layer3At320), 720},
      {"tags before and after", tagged, 305},
      {"a constant bit rate", Mp3Bytes(kMpeg1Layer3, 1000), 1000},
  };
  const testing::TempFolder dir;
  for (const Case& c : cases) {
    const std::string path = dir / "piece.mp3";
    testing::WriteBytes(path, c.bytes);
    const int fd = OpenRegularFile(path);
    const auto trueMs = std::int64_t(c.frames * testing::kMp3FrameMs);
    EXPECT_NEAR(Mp3FramesDurationMs(fd), trueMs, 1) << c.name;
    ::close(fd);
  }
  EXPECT_LT(Mp3DurationMs(cases[0].bytes, cases[0].bytes.size()), 720 * testing::kMp3FrameMs / 3);
  EXPECT_GT(Mp3DurationMs(cases[1].bytes, cases[1].bytes.size()), 720 * testing::kMp3FrameMs * 3);
  EXPECT_EQ(Mp3FramesDurationMs(-1), 0);
}

// What the monitor reckons with while a piece plays: the head's guess until
// the frames have been counted, the decoder passes it or reaches the end; an
// encoder's frame count throughout.
TEST(Mp3Duration, TheDecodersFindingsCorrectTheHeadsGuess) {
  struct Case {
    std::int64_t headMs;
    bool counted;
    std::int64_t surveyedMs, decodedMs;
    bool ended;
    std::int64_t expected;
  } const cases[] = {
      {66000, false, 0, 12000, false, 66000},     // too long a guess: kept until something is known
      {66000, false, 20400, 1500, false, 20400},  // the frames counted
      {66000, false, 0, 20400, true, 20400},      // or the decoder at the end
      {4400, false, 0, 6000, false, 6000},        // too short a guess: what is decoded outlasts it
      {4400, false, 20400, 1500, false, 20400},
      {4400, false, 20000, 20400, true, 20400},   // the decoder has the last word
      {4400, false, 10030, 9990, true, 10030},    // but never below the frames' own length
      {73000, false, 73000, 73000, true, 73000},  // a right guess stays right
      {5000, false, 0, 0, true, 5000},            // a decoder that failed at once tells nothing
      // An encoder's count stands: the decoder trims its delay and padding.
      {10031, true, 0, 9990, true, 10031},
      {10031, true, 0, 12000, false, 10031},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RefreshedLengthMs(c.headMs, c.counted, c.surveyedMs, c.decodedMs, c.ended), c.expected)
        << c.headMs << " " << c.counted << " " << c.surveyedMs << " " << c.decodedMs;
}

TEST(Mp3Head, ReadsTheTagHeadersAndAFewKilobytesOnly) {
  testing::TempFolder dir;
  std::vector<std::byte> tagged = Id3Tag(1 << 20);  // a large picture in the tag
  Append(tagged, Id3Tag(20));
  AppendFrames(tagged, kMpeg2Layer3, 1000);
  const std::string garbagePath = dir / "garbage.mp3";
  testing::WriteBytes(garbagePath, Garbage(4 << 20));
  const std::string tagsOnlyPath = dir / "tags.mp3";
  std::vector<std::byte> tags;
  for (int i = 0; i < 1000; ++i) Append(tags, Id3Tag(0));
  testing::WriteBytes(tagsOnlyPath, tags);
  const std::string taggedPath = dir / "tagged.mp3";
  testing::WriteBytes(taggedPath, tagged);

  const struct {
    std::string path;
    std::int64_t ms;
  } cases[] = {{taggedPath, 26000}, {garbagePath, 0}, {tagsOnlyPath, 0}};
  for (const auto& c : cases) {
    const Mp3Head head = ReadMp3Head(c.path);
    EXPECT_EQ(head.durationMs, c.ms) << c.path;
    EXPECT_LE(head.bytesRead, kMp3HeadBytes + 4 * 10) << c.path;
  }
  EXPECT_EQ(ReadMp3Head(taggedPath).sampleRate, 22050);
}

TEST(Mp3Head, WhatIsNoRegularFileIsNotPlayableAndNeverWaitedFor) {
  testing::TempFolder dir;
  const std::string fifo = dir / "pipe.mp3";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path :
       {std::string(), std::string("/nonexistent/piece.mp3"), dir.Dir(), fifo, dir.Write("empty.mp3", "")}) {
    const Mp3Head head = ReadMp3Head(path);
    EXPECT_EQ(head.durationMs, 0) << path;
    EXPECT_EQ(head.bytesRead, 0u) << path;
  }
}

TEST(Mp3Head, TheBuiltInPieceHasAPlayingTime) {
  const std::string path = std::string(NURARIKO_DATA_DIR) + "/tamsu01.mp3";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " not built";
  EXPECT_GT(ReadMp3Head(path).durationMs, 1000);
}

}  // namespace
}  // namespace nurariko
