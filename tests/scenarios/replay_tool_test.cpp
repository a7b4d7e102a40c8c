// The driver as a program: the README's example, and its errors.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/scenarios/scenario_support.h"

namespace nurariko::scenario {
namespace {

// A private data folder, removed also when a check stops the test early.
struct DataCopy {
  fs::path data = FreshDataCopy();
  // FreshDataCopy returns the `data` folder inside a unique temporary folder, so the parent is
  // what has to go; removing `data` alone would leave the outer folder behind.
  ~DataCopy() { fs::remove_all(data.parent_path()); }
};

struct Result {
  int status;
  std::string out;
};

// `env`: variables set for the driver alone ("LANG=... ").
Result RunReplay(const std::string& args, const std::string& script, bool withErrors,
                 const std::string& env = "") {
  // The script file is inside this folder, so the folder stays in scope until pclose has seen the
  // driver exit.
  const testing::TempFolder folder("script");
  const std::string scriptFile = folder.Write("script.txt", script);
  // popen passes this to a shell, which takes a leading `LANG=...` as a variable for this one
  // command; `env` therefore has to end in a space. Nothing is quoted, so the paths must contain
  // no spaces.
  const std::string cmd = env + std::string(NURARIKO_BUILD_DIR) + "/nurariko-replay " + args + " " +
                          scriptFile + (withErrors ? " 2>&1" : " 2>/dev/null");
  Result r{0, {}};
  FILE* p = ::popen(cmd.c_str(), "r");
  char buf[4096];
  // The output is drained until fread returns 0, before pclose waits; a driver still writing to a
  // full pipe could otherwise not finish normally.
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
  // This is a wait status, not the bare exit code (on Linux, exit 1 arrives as 256), so the tests
  // only compare it with zero.
  r.status = ::pclose(p);
  return r;
}

TEST(ReplayTool, ReadmeExamplePrintsTheState) {
  const DataCopy copy;
  const fs::path& data = copy.data;
  const auto r = RunReplay(
      "--data " + data.string() + " --seed 3",
      "wait 100\nkey shift\nmouse 240 200\nwait 10\nstate\nshot " + (data / "s.png").string() + "\n", false);
  ASSERT_EQ(r.status, 0) << r.out;
  const auto state = nlohmann::json::parse(r.out);
  EXPECT_EQ(state["GamePhase"], "Playing");
  // The two waits add up to 100 + 10; the key and mouse lines take no tick.
  EXPECT_EQ(state["Tick"], 110);
  EXPECT_EQ(state["Target"]["X"], 240);
  EXPECT_EQ(state["Target"]["Y"], 200);
  EXPECT_TRUE(fs::file_size(data / "s.png") > 1000);
}

// As a Japanese player runs it: fontconfig then names faces in Japanese first.
TEST(ReplayTool, APracticeGameStartsUnderAJapaneseLocale) {
  const DataCopy copy;
  // Errors are merged into the output here, so a font warning under this locale would break the
  // JSON parse below and fail the test.
  const auto r = RunReplay("--data " + copy.data.string() + " --practice", "wait 100\nstate\n", true,
                           "LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 ");
  ASSERT_EQ(r.status, 0) << r.out;
  const auto state = nlohmann::json::parse(r.out);
  EXPECT_EQ(state["GamePhase"], "Ready");
  // FreshDataCopy leaves record1.dat out of the copy, so the file could exist here only if the
  // practice run had written it.
  EXPECT_FALSE(fs::exists(copy.data / "record1.dat"));
}

TEST(ReplayTool, UnknownCommandFailsWithItsLine) {
  const DataCopy copy;
  const auto r = RunReplay("--data " + copy.data.string(), "wait 1\njump\n", true);
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.out.find("line 2"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("jump"), std::string::npos) << r.out;
}

TEST(ReplayTool, SoakKeepsTheInvariants) {
  const fs::path data = FreshDataCopy();
  // This one runs in the test's own process. Scenario's destructor removes the folder, so no
  // DataCopy is needed, and a failure shows up as an exception out of Run.
  Scenario sc(11, data);
  EXPECT_NO_THROW(sc.Run("random 3000 5"));
}

}  // namespace
}  // namespace nurariko::scenario
