// A save killed at any moment leaves the old file or the new one, never a
// torn one: a child process saves without pause and is killed at random.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "common/files.h"
#include "common/profile_file.h"
#include "tests/common/temp_folder.h"

namespace nurariko::testing {
namespace {

const std::string kRecordA(564, '\x11');
const std::string kRecordB(564, '\x22');
constexpr const char* kIdiomA = "一石二鳥";
constexpr const char* kIdiomB = "温故知新";

[[noreturn]] void SaveForever(const TempFolder& folder) {
  ProfileFile tuika(folder / "tuika.ini");
  for (unsigned i = 0;; ++i) {
    WriteFileAtomically(folder / "record1.dat", i % 2 ? kRecordB : kRecordA);
    tuika.WriteString("0", "Jukugo", i % 2 ? kIdiomB : kIdiomA);
  }
}

TEST(KillSafety, SavesKilledAtRandomLeaveWholeFiles) {
  TempFolder folder;
  WriteFileAtomically(folder / "record1.dat", kRecordA);
  ProfileFile tuika(folder / "tuika.ini");
  tuika.WriteString("0", "Jukugo", kIdiomA);
  tuika.WriteString("0", "Imi", "meaning");
  tuika.WriteString("1", "Jukugo", "keep");

  std::mt19937 rng(2024);
  for (int round = 0; round < 200; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever(folder);
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    const std::string record = folder.Read("record1.dat");
    ASSERT_TRUE(record == kRecordA || record == kRecordB) << "round " << round << ": " << record.size() << " bytes";
    const std::string idiom = tuika.ReadString("0", "Jukugo", "");
    ASSERT_TRUE(idiom == kIdiomA || idiom == kIdiomB) << "round " << round << ": '" << idiom << "'";
    ASSERT_EQ(tuika.ReadString("0", "Imi", ""), "meaning");
    ASSERT_EQ(tuika.ReadString("1", "Jukugo", ""), "keep");
  }
}

}  // namespace
}  // namespace nurariko::testing
