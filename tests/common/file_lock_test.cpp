// The lock beside each shared file: every wait ends, and no file under the
// lock's name, however it was planted, is locked through, written or given away.
#include "common/file_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>

#include "common/file_error.h"
#include "common/files.h"
#include "common/profile_file.h"
#include "tests/common/temp_folder.h"

namespace nurariko {
namespace {

using testing::TempFolder;

std::error_code ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::system_error& e) {
    return e.code();
  }
  return {};
}

const std::error_code kHeld(EWOULDBLOCK, std::generic_category());

// Another program's hold: an open file description of its own.
class OtherHolder {
 public:
  explicit OtherHolder(const std::string& lockName)
      : fd_(::open(lockName.c_str(), O_RDONLY | O_CREAT, 0644)) {
    EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
  }
  ~OtherHolder() { ::close(fd_); }

 private:
  int fd_;
};

struct stat StatOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st;
}

TEST(FileLock, AHeldLockIsWaitedForOnlyWithinThePatience) {
  TempFolder dir;
  const std::string path = dir / "settei.ini";
  {
    const OtherHolder other(path + ".lock");
    EXPECT_EQ(ErrorOf([&] { FileLock lock(path, kNoWait); }), kHeld);
    EXPECT_EQ(ErrorOf([&] { FileLock lock(path, std::chrono::milliseconds(100)); }), kHeld);
    // A profile write on the window's thread is refused, the file left as it was.
    dir.Write("settei.ini", "[BGM]\r\nSettei=1\r\n");
    ProfileFile ini(path, kNoWait);
    EXPECT_EQ(ErrorOf([&] { ini.WriteInteger("BGM", "Settei", 2); }), kHeld);
    EXPECT_EQ(dir.Read("settei.ini"), "[BGM]\r\nSettei=1\r\n");
  }
  const FileLock lock(path, kNoWait);  // let go: had at once
  EXPECT_EQ(ErrorOf([&] { FileLock again(path, kNoWait); }), kHeld);
}

// Each name a hostile or careless hand may leave where the lock file goes:
// the thing it names stays as it was, a fresh lock file of ours takes the
// name, and the lock still keeps a second holder out.
TEST(FileLock, WhatIsNoLockFileOfOursIsReplacedNotLockedThrough) {
  enum class Plant { Symlink, HardLink, Fifo, Unreadable };
  for (const Plant plant : {Plant::Symlink, Plant::HardLink, Plant::Fifo, Plant::Unreadable}) {
    TempFolder dir;
    const std::string standIn = dir.Write("stand-in", "someone else's bytes\n");
    ::chmod(standIn.c_str(), 0640);
    const std::string path = dir / "tuika.ini";
    const std::string name = path + ".lock";
    switch (plant) {
      case Plant::Symlink:
        std::filesystem::create_symlink(standIn, name);
        break;
      case Plant::HardLink:
        std::filesystem::create_hard_link(standIn, name);
        break;
      case Plant::Fifo:
        ASSERT_EQ(::mkfifo(name.c_str(), 0644), 0);
        break;
      case Plant::Unreadable:
        dir.Write("tuika.ini.lock", "");
        ::chmod(name.c_str(), 0000);
        break;
    }
    const struct stat before = StatOf(standIn);
    {
      const FileLock lock(path, kNoWait);
      const struct stat now = StatOf(name);
      EXPECT_TRUE(S_ISREG(now.st_mode)) << int(plant);
      EXPECT_EQ(now.st_nlink, 1u) << int(plant);
      EXPECT_EQ(now.st_uid, ::geteuid()) << int(plant);
      EXPECT_EQ(ErrorOf([&] { FileLock second(path, kNoWait); }), kHeld) << int(plant);
    }
    const struct stat after = StatOf(standIn);
    EXPECT_EQ(dir.Read("stand-in"), "someone else's bytes\n") << int(plant);
    EXPECT_EQ(after.st_mode, before.st_mode) << int(plant);
    EXPECT_EQ(after.st_uid, before.st_uid) << int(plant);
    EXPECT_EQ(after.st_nlink, 1u) << int(plant);
  }
}

// Root running a player's portable copy (sudo in the player's folder).
class RootInPlayersFolder : public ::testing::Test {
 protected:
  static constexpr uid_t kPlayer = 4242;
  static constexpr gid_t kPlayersGroup = 4343;
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "only root runs in another user's folder here";
    ASSERT_EQ(::chown(dir_.Path().c_str(), kPlayer, kPlayersGroup), 0);
    standIn_ = outside_.Write("shadow", "root's own\n");
    ::chmod(standIn_.c_str(), 0640);
  }
  void ExpectStandInUntouched() {
    const struct stat st = StatOf(standIn_);
    EXPECT_EQ(outside_.Read("shadow"), "root's own\n");
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
  }
  TempFolder dir_{"player"};
  TempFolder outside_{"root"};
  std::string standIn_;
};

TEST_F(RootInPlayersFolder, AHardLinkedLockIsNeitherChownedNorUsed) {
  const std::string path = dir_ / "tuika.ini";
  ASSERT_EQ(::link(standIn_.c_str(), (path + ".lock").c_str()), 0);
  {
    const FileLock lock(path, kNoWait);
    const struct stat now = StatOf(path + ".lock");
    EXPECT_EQ(now.st_nlink, 1u);
    EXPECT_EQ(now.st_uid, kPlayer);  // made by this run, so the player's next run can lock it
  }
  ExpectStandInUntouched();
  // A lock file of the player is the player's lock: used as it is.
  const struct stat players = StatOf(path + ".lock");
  { const FileLock lock(path, kNoWait); }
  EXPECT_EQ(StatOf(path + ".lock").st_ino, players.st_ino);
}

TEST_F(RootInPlayersFolder, LinksOutOfTheFolderAreNotWrittenThrough) {
  std::filesystem::create_symlink(standIn_, dir_ / "record1.dat");
  EXPECT_EQ(ErrorOf([&] { WriteFileAtomically(dir_ / "record1.dat", "saved game"); }),
            make_error_code(FileRefusal::LinkInAnotherUsersFolder));
  std::filesystem::create_symlink(standIn_, dir_ / "settei.ini");
  ProfileFile ini(dir_ / "settei.ini");
  EXPECT_EQ(ErrorOf([&] { ini.WriteInteger("BGM", "Settei", 1); }),
            make_error_code(FileRefusal::LinkInAnotherUsersFolder));
  ExpectStandInUntouched();
  EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "record1.dat"));
}

// What the owner made read-only stays so for root too: nothing is made in it.
TEST(FileLock, AFolderItsOwnerMadeReadOnlyIsNotWrittenInto) {
  TempFolder dir;
  std::filesystem::create_directory(dir / "data");
  ::chmod((dir / "data").c_str(), 0555);
  const std::string path = dir / "data/settei.ini";
  EXPECT_EQ(ErrorOf([&] { FileLock lock(path, kNoWait); }), make_error_code(FileRefusal::FolderReadOnly));
  EXPECT_EQ(ErrorOf([&] { WriteFileAtomically(path, "x"); }), make_error_code(FileRefusal::FolderReadOnly));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "data"), {}), 0);
  ::chmod((dir / "data").c_str(), 0755);
}

// Several keys in one replacement: a refusal changes none of them.
TEST(FileLock, SeveralKeysAreWrittenTogetherOrNotAtAll) {
  TempFolder dir;
  const std::string path = dir.Write("tuika.ini", "[0]\r\nJukugo=一期一会\r\n");
  ProfileFile ini(path, kNoWait);
  const ProfileEntry entries[] = {
      {"0", "Jukugo", "七転八起"}, {"1", "Jukugo", "十人十色"}, {"1", "Imi", "人それぞれ"}};
  ini.WriteEntries(entries);
  EXPECT_EQ(dir.Read("tuika.ini"), "[0]\r\nJukugo=七転八起\r\n[1]\r\nJukugo=十人十色\r\nImi=人それぞれ\r\n");
  const ProfileEntry broken[] = {{"0", "Jukugo", "一期一会"}, {"1", "Imi", "二行\nにわたる"}};
  EXPECT_THROW(ini.WriteEntries(broken), std::runtime_error);
  EXPECT_EQ(ini.ReadString("0", "Jukugo", ""), "七転八起");
}

}  // namespace
}  // namespace nurariko
