// The installed layout as the build configured it: commands in games/, data in
// share/games/nurariko/, documentation in share/doc/nurariko/.
#include "common/shipped_files.h"

#include <gtest/gtest.h>

#include "tests/common/temp_folder.h"

namespace nurariko {
namespace {

using testing::TempFolder;

class ShippedFilesTest : public ::testing::Test {
 protected:
  TempFolder prefix_;
  std::string games_ = prefix_ / "games/";
  std::string installedData_ = prefix_ / "share/games/nurariko/";
};

TEST_F(ShippedFilesTest, DataBesideTheProgramComesFirst) {
  prefix_.Write("games/data/data.qda", "beside");
  prefix_.Write("share/games/nurariko/data.qda", "installed");
  EXPECT_EQ(ShippedDataDir(games_), games_ + "data/");
}

TEST_F(ShippedFilesTest, InstalledDataIsFoundFromTheProgramsFolder) {
  // An empty data folder (the player's files of a portable copy) holds no pictures.
  prefix_.Write("games/data/settei.ini", "");
  prefix_.Write("share/games/nurariko/data.qda", "installed");
  EXPECT_EQ(ShippedDataDir(games_), installedData_);
}

TEST_F(ShippedFilesTest, WithoutPicturesAnywhereTheUsualPlaceIsNamed) {
  EXPECT_EQ(ShippedDataDir(games_), games_ + "data/");
}

TEST_F(ShippedFilesTest, ReadmeBesideTheProgramOrInstalled) {
  EXPECT_EQ(ReadmePath(games_), games_ + "README.md");
  prefix_.Write("share/doc/nurariko/README.md", "installed");
  EXPECT_EQ(ReadmePath(games_), prefix_ / "share/doc/nurariko/README.md");
  prefix_.Write("games/README.md", "beside");
  EXPECT_EQ(ReadmePath(games_), games_ + "README.md");
}

}  // namespace
}  // namespace nurariko
