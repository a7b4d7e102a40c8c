/*
 * Checks how music files are told from others by their extension, and how a folder tree is
 * searched for them. The table test needs no files; the others share a small tree that is built
 * anew for each of them and holds both music and things that merely look like it. Scanning adds
 * paths to the caller's list, while the yes-or-no question is asked of the same tree and of
 * folders without music.
 */
#include "common/music_scan.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "tests/common/temp_folder.h"

namespace nurariko {
namespace {

using testing::TempFolder;

// The extension runs from the last dot of the last path part, so the dot in "/m.mp3/a" does not
// count, while a name that is nothing but ".mp3" does. Case is kept and matters: ".MP3" is
// returned as it is and is not music.
TEST(MusicScan, ExtensionAndKind) {
  const struct {
    const char* path;
    const char* extension;
    bool music;
  } cases[] = {
      {"/m/a.mp3", ".mp3", true},
      {"/m/a.mid", ".mid", true},
      {"a.b.mid", ".mid", true},
      {"/m/.mp3", ".mp3", true},
      {"/m/A.MP3", ".MP3", false},
      {"/m/a.Mid", ".Mid", false},
      {"/m/a.midi", ".midi", false},
      {"/m/a.mp3.txt", ".txt", false},
      {"/m.mp3/a", "", false},
      {"noext", "", false},
      {"", "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Extension(c.path), c.extension) << c.path;
    EXPECT_EQ(IsMusicFile(c.path), c.music) << c.path;
  }
}

class MusicScanTree : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("m/a.mp3", "");
    dir_.Write("m/B.MP3", "");
    dir_.Write("m/notes.txt", "");
    dir_.Write("m/.hidden.mid", "");
    dir_.Write("m/sub/c.mid", "");
    dir_.Write("m/sub/deeper/d.mp3", "");
    dir_.Write("m/folder.mp3/e.mp3", "");  // a folder named like music is a folder
    // The link leads from m/sub back to m, so a scan that followed it would go round in circles
    // and list the same files again under longer paths.
    std::filesystem::create_directory_symlink("..", dir_ / "m/sub/loop");
    // The link's target is never created, so the name ends like music but there is no file behind
    // it.
    std::filesystem::create_symlink(dir_ / "m/nowhere.mp3", dir_ / "m/dangling.mp3");
    ::mkfifo((dir_ / "m/pipe.mp3").c_str(), 0600);
  }
  TempFolder dir_;
};

TEST_F(MusicScanTree, FindsEveryMusicFileOnceDepthFirst) {
  // The entry shows that the scan appends to the list and does not clear it.
  std::vector<std::string> list{"kept"};
  ScanMusicFolder(dir_ / "m", list);  // no trailing '/': one is added
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list.front(), "kept");
  list.erase(list.begin());

  // A folder's entries come in no fixed order, so the paths are sorted before they are compared.
  std::vector<std::string> sorted = list;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted,
            (std::vector<std::string>{dir_ / "m/.hidden.mid", dir_ / "m/a.mp3", dir_ / "m/folder.mp3/e.mp3",
                                      dir_ / "m/sub/c.mid", dir_ / "m/sub/deeper/d.mp3"}));

  // A subfolder is scanned where it is met: its files are not interleaved with others.
  const auto c = std::find(list.begin(), list.end(), dir_ / "m/sub/c.mid");
  const auto d = std::find(list.begin(), list.end(), dir_ / "m/sub/deeper/d.mp3");
  // The two files under m/sub may come in either order, but nothing from outside may stand between
  // them.
  EXPECT_EQ(std::abs(c - d), 1);

  std::vector<std::string> again;
  ScanMusicFolder(dir_ / "m/", again);  // trailing '/' is not doubled
  EXPECT_EQ(again, list);
}

TEST_F(MusicScanTree, FolderHasMusic) {
  EXPECT_TRUE(FolderHasMusic(dir_ / "m"));
  EXPECT_TRUE(FolderHasMusic(dir_ / "m/sub"));  // through the link loop too, and it ends
  // Both names end in capitals, at the top and one folder down, so neither makes the folder count
  // as having music.
  dir_.Write("caps/A.MP3", "");
  dir_.Write("caps/deep/b.Mid", "");
  EXPECT_FALSE(FolderHasMusic(dir_ / "caps"));
  EXPECT_FALSE(FolderHasMusic(dir_ / "missing"));
  std::vector<std::string> list;
  ScanMusicFolder(dir_ / "missing", list);
  ScanMusicFolder(dir_ / "m/a.mp3", list);  // a file is no folder
  EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace nurariko
