#include "common/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "common/file_error.h"
#include "common/questions_template.h"
#include "common/temporary_files.h"
#include "tests/common/temp_folder.h"

namespace nurariko {
namespace {

using testing::TempFolder;

TEST(Files, AppDirIsTheTestProgramsFolder) {
  const std::string dir = AppDir();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  EXPECT_TRUE(FolderExists(dir));
  EXPECT_EQ(std::filesystem::canonical(dir),
            std::filesystem::canonical(std::string(NURARIKO_BUILD_DIR) + "/tests"));
}

TEST(Files, ExistenceTestsTellFilesFromFolders) {
  TempFolder dir;
  const std::string file = dir.Write("a.txt", "x");
  std::filesystem::create_directory(dir / "sub");
  std::filesystem::create_symlink(file, dir / "link.txt");
  EXPECT_TRUE(FileExists(file));
  EXPECT_TRUE(FileExists(dir / "link.txt"));
  EXPECT_FALSE(FileExists(dir / "sub"));
  EXPECT_FALSE(FileExists(dir / "none"));
  EXPECT_TRUE(FolderExists(dir / "sub"));
  EXPECT_FALSE(FolderExists(file));
  EXPECT_FALSE(FolderExists(""));
}

TEST(Files, FindFileNoCasePrefersTheExactName) {
  TempFolder dir;
  dir.Write("Settei.ini", "1");
  std::filesystem::create_directory(dir / "data");
  EXPECT_EQ(FindFileNoCase(dir.Dir(), "settei.INI"), dir / "Settei.ini");
  EXPECT_EQ(FindFileNoCase(dir.Dir(), "DATA"), std::nullopt);  // a folder is no file
  EXPECT_EQ(FindFileNoCase(dir.Dir(), "none"), std::nullopt);
  dir.Write("settei.ini", "2");
  EXPECT_EQ(FindFileNoCase(dir.Dir(), "settei.ini"), dir / "settei.ini");
}

TEST(Files, ReadWholeFileKeepsEveryByte) {
  TempFolder dir;
  const std::string bytes = std::string("a\0b\r\n\xFF", 6) + std::string(200000, 'z');
  EXPECT_EQ(ReadWholeFile(dir.Write("f", bytes)), bytes);
  EXPECT_EQ(ReadWholeFile(dir.Write("empty", "")), "");
  EXPECT_EQ(ReadWholeFile(dir / "none"), std::nullopt);
}

TEST(Files, BoundedReadsTakeOnlyRegularFilesWithinTheirCap) {
  TempFolder dir;
  const std::string file = dir.Write("f", "0123456789");
  EXPECT_EQ(ReadFileBounded(file, 10), "0123456789");
  EXPECT_EQ(ReadFileBounded(file, 9), std::nullopt);
  EXPECT_EQ(ReadFilePrefix(file, 4), "0123");
  EXPECT_EQ(ReadFilePrefix(file, 100), "0123456789");
  EXPECT_EQ(ReadFileBounded(dir / "none", 10), std::nullopt);

  // None of these may block or grow memory with what the source would give.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir / "zero");
  const std::string sparse = dir.Write("sparse", "");
  std::filesystem::resize_file(sparse, std::uintmax_t(1) << 30);
  for (const std::string& path : {dir / "fifo", dir / "zero", dir.Dir()}) {
    EXPECT_EQ(ReadFileBounded(path, kTextFileCap), std::nullopt) << path;
    EXPECT_EQ(ReadFilePrefix(path, 564), std::nullopt) << path;
  }
  EXPECT_EQ(ReadFileBounded(sparse, kTextFileCap), std::nullopt);
  EXPECT_EQ(ReadFilePrefix(sparse, 564), std::string(564, '\0'));
}

TEST(Files, AtomicWriteReplacesAndKeepsPermissions) {
  TempFolder dir;
  const std::string path = dir.Write("record1.dat", "old contents");
  ::chmod(path.c_str(), 0640);
  WriteFileAtomically(path, "new");
  EXPECT_EQ(dir.Read("record1.dat"), "new");
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Dir()), {}), 1);
}

// What the player protected, and what is no plain file, is never replaced.
TEST(Files, AtomicWriteRefusesWhatItMustNotReplace) {
  TempFolder dir;
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink(dir / "nowhere", dir / "dangling");
  std::filesystem::create_directory(dir / "folder");
  for (const std::string name : {"fifo", "dangling", "folder"}) {
    EXPECT_THROW(WriteFileAtomically(dir / name, "x"), std::runtime_error) << name;
    EXPECT_TRUE(SomethingExistsAt(dir / name)) << name;
  }
  EXPECT_FALSE(FileExists(dir / "fifo"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "dangling"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Dir()), {}), 3);  // no temporary left
}

// By the mode's owner bits, so that root, whom permissions do not bind,
// respects them too: read-only, nothing at all, and writable but unreadable
// (a file that cannot be read cannot be kept whole).
TEST(Files, AtomicWriteRefusesAFileTheOwnerMayNotReadOrWrite) {
  TempFolder dir;
  for (const mode_t mode : {0444, 0000, 0200, 0044}) {
    const std::string path = dir.Write("record1.dat", "protected");
    ::chmod(path.c_str(), mode);
    try {
      WriteFileAtomically(path, "new");
      ADD_FAILURE() << "mode " << mode << " replaced";
    } catch (const FileError& e) {
      EXPECT_EQ(e.code(), FileRefusal::Protected) << e.what();
    }
    ::chmod(path.c_str(), 0600);
    EXPECT_EQ(dir.Read("record1.dat"), "protected") << "mode " << mode;
  }
}

// A link into a synced folder stays a link; the target is replaced in its own folder.
TEST(Files, AtomicWriteGoesThroughASymbolicLink) {
  TempFolder dir;
  const std::string target = dir.Write("synced/nigate.tsv", "old");
  ::chmod(target.c_str(), 0640);
  std::filesystem::create_directory(dir / "data");
  std::filesystem::create_symlink("../synced/nigate.tsv", dir / "data/nigate.tsv");
  WriteFileAtomically(dir / "data/nigate.tsv", "new");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "data/nigate.tsv"));
  EXPECT_EQ(dir.Read("synced/nigate.tsv"), "new");
  EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::perms(0640));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "data"), {}), 1);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "synced"), {}), 1);
}

// Root playing once in a user's folder: the files stay the user's, so the
// user's next run can write them.
TEST(Files, AtomicWriteKeepsTheOwnerAndGivesNewFilesTheFoldersOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give files to another user";
  TempFolder dir;
  const uid_t user = 4242;
  const gid_t group = 4343;
  ASSERT_EQ(::chown(dir.Path().c_str(), user, group), 0);
  const std::string kept = dir.Write("record1.dat", "old");
  ASSERT_EQ(::chown(kept.c_str(), user + 1, group + 1), 0);
  WriteFileAtomically(kept, "new");
  WriteFileAtomically(dir / "nigate.tsv", "fresh");
  struct stat st;
  ASSERT_EQ(::stat(kept.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, user + 1);
  EXPECT_EQ(st.st_gid, group + 1);
  ASSERT_EQ(::stat((dir / "nigate.tsv").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, user);
  EXPECT_EQ(st.st_gid, group);
}

TEST(Files, TemporaryNamesStepAroundLeftovers) {
  TempFolder dir;
  const std::string path = dir / "record1.dat";
  dir.Write("record1.dat.tmp-aaaaaa", "left over");
  int calls = 0;
  std::string name;
  const int fd = CreateTemporaryFile(path, name, [&] { return ++calls < 3 ? "aaaaaa" : "bbbbbb"; });
  ASSERT_GE(fd, 0);
  ::close(fd);
  EXPECT_EQ(name, path + ".tmp-bbbbbb");
  EXPECT_EQ(dir.Read("record1.dat.tmp-aaaaaa"), "left over");

  // A folder where every name is taken gives up instead of looping forever.
  EXPECT_EQ(CreateTemporaryFile(path, name, [] { return "aaaaaa"; }), -1);
  EXPECT_EQ(errno, EEXIST);

  // A save killed earlier by a process of the same id is no obstacle.
  dir.Write("record1.dat.tmp-" + std::to_string(::getpid()) + "-0", "left over");
  WriteFileAtomically(path, "saved");
  EXPECT_EQ(dir.Read("record1.dat"), "saved");
}

TEST(Files, OnlyOurOwnStaleTemporariesAreRemoved) {
  struct Case {
    std::string name;
    int ageHours;
    bool removed;
  };
  const Case cases[] = {
      {"record1.dat.tmp-Ab3xY9", 25, true},
      {"nigate.tsv.tmp-000000", 25, true},
      {"追加問題.txt.tmp-zzzzzz", 25, true},
      {"Settei.INI.tmp-Ab3xY9", 25, true},  // the settings file in another letter case
      {"settei.ini.tmp-Ab3xY9", 0, false},
      {"tuika.ini.tmp-Ab3xY9", 2, false},  // a write may run for hours on a hung disk: a day is the line
      {"tuika.ini.tmp-1234-0", 25, false},
      {"追加問題.txt.tmp-2024-12", 48, false},  // the player's own copies
      {"memo.tmp-backup", 48, false},
      {"nigate.tsv.bad.tmp-Ab3xY9", 48, false},
      {"notes.tmp-1", 25, false},
      {"record1.dat.tmp-Ab3xY", 25, false},
      {"record1.dat.tmp-Ab3xY9z", 25, false},
      {"record1.dat.tmp-Ab3x.9", 25, false},
      {".tmp-Ab3xY9", 25, false},
      {"record1.dat", 25, false},
  };
  TempFolder dir;
  for (const Case& c : cases) {
    const std::string path = dir.Write(c.name, "x");
    std::filesystem::last_write_time(
        path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(c.ageHours));
  }
  RemoveStaleTemporaries(dir.Dir());
  for (const Case& c : cases) EXPECT_EQ(SomethingExistsAt(dir / c.name), !c.removed) << c.name;
}

TEST(Files, SettingsFileIsFoundInAnyLetterCase) {
  TempFolder dir;
  EXPECT_EQ(SettingsFilePath(dir.Dir()), dir / "settei.ini");
  dir.Write("SETTEI.INI", "");
  EXPECT_EQ(SettingsFilePath(dir.Dir()), dir / "SETTEI.INI");
}

TEST(Files, AtomicWriteFailureNamesTheFile) {
  TempFolder dir;
  try {
    WriteFileAtomically(dir / "missing/record1.dat", "x");
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("missing/record1.dat"), std::string::npos) << message;
    EXPECT_NE(message.find("No such file or directory"), std::string::npos) << message;
  }
  // The target being a folder makes the rename fail after the temporary was written.
  std::filesystem::create_directories(dir / "busy/x");
  EXPECT_THROW(WriteFileAtomically(dir / "busy", "x"), std::runtime_error);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Dir()), {}), 1);
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class UserDataDirTest : public ::testing::Test {
 protected:
  TempFolder app_, home_;
  ScopedEnv xdg_{"XDG_DATA_HOME", home_ / "xdg"};
  ScopedEnv home_env_{"HOME", home_.Dir()};
};

TEST_F(UserDataDirTest, BuildTreeOrPortableCopyKeepsThemBesideTheProgram) {
  std::filesystem::create_directory(app_ / "data");
  app_.Write(kPortableMarker, "");
  EXPECT_EQ(UserDataDir(app_.Dir()), app_ / "data/");
  EXPECT_FALSE(FolderExists(home_ / "xdg"));
}

// Without the marker the folder's owner decides: the user's own folder is a
// copy they unpacked; root owns every installed copy, so for root (who could
// write there) it is never used and nothing of root's is left in /usr.
TEST_F(UserDataDirTest, WithoutTheMarkerOnlyAUsersOwnFolderIsUsed) {
  std::filesystem::create_directory(app_ / "data");
  const bool root = ::getuid() == 0;
  EXPECT_EQ(UserDataDir(app_.Dir()), root ? home_ / "xdg/nurariko/data/" : app_ / "data/");
}

TEST_F(UserDataDirTest, OtherwiseAnOwnFolderIsMadeAndSeededOnce) {
  const std::string own = home_ / "xdg/nurariko/data/";
  EXPECT_EQ(UserDataDir(app_.Dir()), own);
  EXPECT_TRUE(FolderExists(own));
  EXPECT_EQ(home_.Read("xdg/nurariko/data/追加問題.txt"), kQuestionsFileTemplate);

  // The player's own edits are never overwritten.
  home_.Write("xdg/nurariko/data/追加問題.txt", "mine");
  EXPECT_EQ(UserDataDir(app_.Dir()), own);
  EXPECT_EQ(home_.Read("xdg/nurariko/data/追加問題.txt"), "mine");
}

TEST_F(UserDataDirTest, RelativeXdgValueIsIgnored) {
  ScopedEnv relative("XDG_DATA_HOME", "relative/path");
  EXPECT_EQ(UserDataDir(app_.Dir()), home_ / ".local/share/nurariko/data/");
}

}  // namespace
}  // namespace nurariko
