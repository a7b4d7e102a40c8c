// A save killed at any moment leaves the old file or the new one, never a
// torn one: a child process saves without pause and is killed at random.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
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

// Shared with the child: counts up as each save starts and again as it ends,
// so an odd value means the child was inside a save.
using SaveSteps = std::atomic<unsigned>;

[[noreturn]] void SaveForever(const TempFolder& folder, SaveSteps& steps) {
  ProfileFile tuika(folder / "tuika.ini");
  for (unsigned i = 0;; ++i) {
    ++steps;
    WriteFileAtomically(folder / "record1.dat", i % 2 ? kRecordB : kRecordA);
    ++steps;
    ++steps;
    tuika.WriteString("0", "Jukugo", i % 2 ? kIdiomB : kIdiomA);
    ++steps;
  }
}

// NURARIKO_KILL_SEED repeats a run; otherwise each run kills at new moments.
std::uint32_t KillSeed() {
  if (const char* given = std::getenv("NURARIKO_KILL_SEED"))
    return std::uint32_t(std::strtoul(given, nullptr, 10));
  return std::random_device{}();
}

TEST(KillSafety, SavesKilledAtRandomLeaveWholeFiles) {
  TempFolder folder;
  WriteFileAtomically(folder / "record1.dat", kRecordA);
  ProfileFile tuika(folder / "tuika.ini");
  tuika.WriteString("0", "Jukugo", kIdiomA);
  tuika.WriteString("0", "Imi", "meaning");
  tuika.WriteString("1", "Jukugo", "keep");

  void* shared =
      ::mmap(nullptr, sizeof(SaveSteps), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(shared, MAP_FAILED);
  auto* steps = new (shared) SaveSteps(0);

  const std::uint32_t seed = KillSeed();
  SCOPED_TRACE("seed " + std::to_string(seed) + " (NURARIKO_KILL_SEED=" + std::to_string(seed) +
               " repeats it)");
  std::mt19937 rng(seed);
  constexpr int kRounds = 200;
  int interrupted = 0;
  for (int round = 0; round < kRounds; ++round) {
    steps->store(0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever(folder, *steps);
    // Once the child is saving, the kill lands at a random moment of its work.
    while (steps->load() == 0 && ::waitpid(child, nullptr, WNOHANG) == 0) ::sched_yield();
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the saving child stopped by itself";
    if (steps->load() % 2 == 1) ++interrupted;

    const std::string record = folder.Read("record1.dat");
    ASSERT_TRUE(record == kRecordA || record == kRecordB)
        << "round " << round << ": " << record.size() << " bytes";
    const std::string idiom = tuika.ReadString("0", "Jukugo", "");
    ASSERT_TRUE(idiom == kIdiomA || idiom == kIdiomB) << "round " << round << ": '" << idiom << "'";
    ASSERT_EQ(tuika.ReadString("0", "Imi", ""), "meaning");
    ASSERT_EQ(tuika.ReadString("1", "Jukugo", ""), "keep");
  }
  ::munmap(shared, sizeof(SaveSteps));
  // A run whose kills all fell between saves would prove nothing.
  EXPECT_GE(interrupted, kRounds / 4) << interrupted << " of " << kRounds << " kills interrupted a save";
  RecordProperty("interrupted", interrupted);
}

}  // namespace
}  // namespace nurariko::testing
