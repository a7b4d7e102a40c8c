#include "platform/music/mp3_duration.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "mp3_fixture.h"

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

TEST(Mp3Duration, SumsTheFramesOfEveryMpegVersion) {
  // 1000 frames of 1152 samples at 44.1 kHz = 26122 ms; of 576 at 22.05 kHz = 26122 ms.
  EXPECT_EQ(Mp3DurationMs(Mp3Bytes(kMpeg1Layer3, 1000)), 26122);
  EXPECT_EQ(Mp3DurationMs(Mp3Bytes(kMpeg2Layer3, 1000)), 26122);
  EXPECT_EQ(WholeSeconds(26122), 26);
}

TEST(Mp3Duration, SkipsTagsAndJunkAroundTheFrames) {
  std::vector<std::byte> file = Text("ID3");
  // version 3.0, no flags, tag size 20 (syncsafe), with a false frame sync inside
  Append(file,
         {std::byte{3}, std::byte{0}, std::byte{0}, std::byte{0}, std::byte{0}, std::byte{0}, std::byte{20}});
  Append(file, {std::byte{0xFF}, std::byte{0xFB}, std::byte{0x90}, std::byte{0}});
  file.resize(file.size() + 16);
  AppendFrames(file, kMpeg1Layer3, 500);
  Append(file, Text("junk\xFF\xFB"));
  AppendFrames(file, kMpeg1Layer3, 500);
  Append(file, Text("TAG"));
  file.resize(file.size() + 125);
  EXPECT_EQ(Mp3DurationMs(file), 26122);
}

TEST(Mp3Duration, TrustsTheEncodersFrameCount) {
  // An Info header in the first frame declares 2000 frames; only 10 follow
  // here (as if the reader were given the start of the file).
  auto file = Mp3Bytes(kMpeg1Layer3, 11);
  const std::size_t at = 4 + 32;
  for (std::size_t i = 0; i < 4; ++i) file[at + i] = std::byte("Info"[i]);
  file[at + 7] = std::byte{1};  // frame count present
  file[at + 10] = std::byte{0x07};
  file[at + 11] = std::byte{0xD0};  // 2000
  EXPECT_EQ(Mp3DurationMs(file), 52244);
}

TEST(Mp3Duration, NoFramesGiveZero) {
  EXPECT_EQ(Mp3DurationMs({}), 0);
  EXPECT_EQ(Mp3DurationMs(Text("RIFF....WAVEfmt ")), 0);
  EXPECT_EQ(Mp3FileDurationMs(""), 0);
  EXPECT_EQ(Mp3FileDurationMs("/nonexistent/piece.mp3"), 0);
  EXPECT_EQ(Mp3FileDurationMs(std::filesystem::temp_directory_path().string()), 0);
}

TEST(Mp3Duration, TheBuiltInPieceHasAPlayingTime) {
  const std::string path = std::string(NURARIKO_DATA_DIR) + "/tamsu01.mp3";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " not built";
  EXPECT_GT(Mp3FileDurationMs(path), 1000);
}

}  // namespace
}  // namespace nurariko
