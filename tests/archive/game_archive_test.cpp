// The data folder's archive holds every picture the game loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/archive/qda.h"

namespace nurariko {
namespace {

// Looks up each name in the built data.qda and checks that the entry is at least 54 bytes long and
// opens with the two bytes of a bitmap. A name the archive lacks makes LoadQdaEntry throw
// EQDAError, which fails the test at that name.
std::vector<std::string> PicturesTheGameLoads() {
  std::vector<std::string> names = {"Haikei.bmp"};
  for (int i = 0; i < 4; ++i) names.push_back("ball" + std::to_string(i) + ".bmp");
  for (int i = 0; i < 16; ++i) names.push_back("same" + std::to_string(i) + ".bmp");
  for (const char* name :
       {"tama.bmp", "target.bmp", "maru.bmp", "batu.bmp", "seikai.bmp", "renzokuseikai.bmp", "fuseikai.bmp",
        "gage.bmp", "bakuhatu.bmp", "GOBakuhatu.bmp", "SosaHoho.bmp", "SosaHohoPad.bmp", "Title.bmp",
        "rogo.bmp", "GameOver.bmp", "GameClear.bmp", "StageClear.bmp"}) {
    names.push_back(name);
  }
  return names;
}

TEST(GameArchive, HoldsEveryPictureAsABitmap) {
  const std::string path = std::string(NURARIKO_DATA_DIR) + "/data.qda";
  // The archive is a generated file, so a build without it skips here rather than failing.
  if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " has not been generated";
  for (const std::string& name : PicturesTheGameLoads()) {
    const std::vector<std::byte> bytes = LoadQdaEntry(path, name);
    // The game reads the bitmap header at offset 14 before decoding.
    ASSERT_GE(bytes.size(), 54u) << name;
    // ASSERT_GE has already ended the test for a shorter entry, so these index reads stay in
    // bounds.
    EXPECT_EQ(bytes[0], std::byte{'B'}) << name;
    EXPECT_EQ(bytes[1], std::byte{'M'}) << name;
  }
}

}  // namespace
}  // namespace nurariko
