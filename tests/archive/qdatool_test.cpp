// qdatool run as a program: its output files and exit codes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/archive/qda.h"

namespace nurariko {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class Qdatool : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("qdatool_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_ / "in");
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  void WriteFile(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  std::string ReadFile(const std::string& name) const {
    std::ostringstream out;
    out << std::ifstream(Path(name), std::ios::binary).rdbuf();
    return out.str();
  }

  // Runs qdatool with the arguments; stdout and stderr land in files.
  int Run(const std::string& args) const {
    const std::string command =
        std::string(NURARIKO_BUILD_DIR) + "/qdatool " + args + " >" + Path("stdout") + " 2>" + Path("stderr");
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Stdout() const { return ReadFile("stdout"); }
  std::string Stderr() const { return ReadFile("stderr"); }

  fs::path dir_;
};

TEST_F(Qdatool, PacksListsAndExtracts) {
  const std::string picture(5000, 'p');
  WriteFile("in/Title.bmp", picture);
  WriteFile("in/tama.bmp", std::string("\0\1\2", 3));
  for (const char* mode : {"", "--stored"}) {
    ASSERT_EQ(
        Run("pack " + Path("a.qda") + " " + mode + " " + Path("in/Title.bmp") + " " + Path("in/tama.bmp")), 0)
        << Stderr();
    EXPECT_EQ(LoadQdaDirectory(Path("a.qda")).pairCoded, std::string(mode).empty());

    ASSERT_EQ(Run("list " + Path("a.qda")), 0);
    EXPECT_THAT(Stdout(), HasSubstr("Title.bmp\t"));
    EXPECT_THAT(Stdout(), HasSubstr("\t5000\n"));

    ASSERT_EQ(Run("extract " + Path("a.qda") + " TITLE.BMP " + Path("out.bmp")), 0);
    EXPECT_EQ(ReadFile("out.bmp"), picture);
    ASSERT_EQ(Run("extract " + Path("a.qda") + " tama.bmp"), 0);
    EXPECT_EQ(Stdout(), std::string("\0\1\2", 3));
  }
}

TEST_F(Qdatool, FailsWithAMessageAndNonZeroExit) {
  WriteFile("in/a.bmp", "a");
  WriteFile("in/A.BMP", "b");
  WriteFile("junk.qda", std::string(300, 'j'));
  ASSERT_EQ(Run("pack " + Path("ok.qda") + " " + Path("in/a.bmp")), 0);

  const struct {
    std::string args;
    std::string message;
  } cases[] = {
      {"", "usage"},
      {"frobnicate x", "unknown command"},
      {"list", "usage"},
      {"pack " + Path("x.qda"), "usage"},
      {"pack " + Path("x.qda") + " " + Path("in/missing.bmp"), "missing.bmp"},
      {"pack " + Path("x.qda") + " " + Path("in/a.bmp") + " " + Path("in/A.BMP"), "A.BMP"},
      {"list " + Path("missing.qda"), "missing.qda"},
      {"list " + Path("junk.qda"), "QDAアーカイブとして扱えるデータではありません"},
      {"extract " + Path("ok.qda") + " Nope.bmp",
       "アーカイブ内には指定されたID 'Nope.bmp' を持つデータが見つかりません"},
      {"extract " + Path("junk.qda") + " a.bmp", "QDAアーカイブとして扱えるデータではありません"},
      {"extract " + Path("ok.qda") + " a.bmp " + Path("no/such/folder/out"), "out"},
  };
  for (const auto& c : cases) {
    EXPECT_NE(Run(c.args), 0) << c.args;
    EXPECT_THAT(Stderr(), HasSubstr(c.message)) << c.args;
  }
  EXPECT_FALSE(fs::exists(Path("x.qda")));
}

}  // namespace
}  // namespace nurariko
