// qdatool run as a program: its output files and exit codes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/archive/qda.h"
#include "tests/archive/qda_fixture.h"
#include "tests/common/temp_folder.h"

namespace nurariko {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Runs the built qdatool through the shell and judges it by its exit code, its captured output and
// the files it writes. Each test works in a temporary folder of its own, with input files under
// "in" and archives beside it. Run redirects both streams into that folder, and since each run
// overwrites them, Stdout and Stderr must be read before the next Run. Some tests also read the
// packed archive with LoadQdaDirectory or feed the tool an archive from HandArchive, so the tool
// is not checked only against itself.
class Qdatool : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = nurariko::testing::MakeUniqueTempDir("qdatool");
    fs::create_directories(dir_ / "in");
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  void WriteFile(const std::string& name, const std::string& bytes) const {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // tool runs.
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  std::string ReadFile(const std::string& name) const {
    std::ostringstream out;
    // An empty or absent file inserts nothing and only sets a fail bit on this local stream, so
    // the result is an empty string.
    out << std::ifstream(Path(name), std::ios::binary).rdbuf();
    return out.str();
  }

  // Runs qdatool with the arguments; stdout and stderr land in files.
  int Run(const std::string& args) const {
    // The shell splits args, so a name with a backslash must come in single quotes, and the
    // doubled space left by an empty option does no harm.
    const std::string command =
        std::string(NURARIKO_BUILD_DIR) + "/qdatool " + args + " >" + Path("stdout") + " 2>" + Path("stderr");
    const int status = std::system(command.c_str());
    // WEXITSTATUS has a meaning only after a normal exit; -1 lies outside its range of 0 to 255
    // and so cannot be taken for an exit code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Stdout() const { return ReadFile("stdout"); }
  std::string Stderr() const { return ReadFile("stderr"); }

  fs::path dir_;
};

TEST_F(Qdatool, PacksListsAndExtracts) {
  const std::string picture(5000, 'p');
  WriteFile("in/Title.bmp", picture);
  // The explicit length is needed because the text begins with a zero byte, which would otherwise
  // end it at once.
  WriteFile("in/tama.bmp", std::string("\0\1\2", 3));
  // The second round packs over the a.qda of the first, so pack must also replace an existing
  // archive.
  for (const char* mode : {"", "--stored"}) {
    ASSERT_EQ(
        Run("pack " + Path("a.qda") + " " + mode + " " + Path("in/Title.bmp") + " " + Path("in/tama.bmp")), 0)
        << Stderr();
    // Pair coding is the default; only --stored turns it off.
    EXPECT_EQ(LoadQdaDirectory(Path("a.qda")).pairCoded, std::string(mode).empty());

    ASSERT_EQ(Run("list " + Path("a.qda")), 0);
    EXPECT_THAT(Stdout(), HasSubstr("Title.bmp\t"));
    // The row ends with the unpacked size, so 5000 is expected in both modes although the
    // pair-coded entry is packed.
    EXPECT_THAT(Stdout(), HasSubstr("\t5000\n"));

    ASSERT_EQ(Run("extract " + Path("a.qda") + " TITLE.BMP " + Path("out.bmp")), 0);
    EXPECT_EQ(ReadFile("out.bmp"), picture);
    // Without an output path the entry goes to stdout, which must hold its three bytes and nothing
    // more.
    ASSERT_EQ(Run("extract " + Path("a.qda") + " tama.bmp"), 0);
    EXPECT_EQ(Stdout(), std::string("\0\1\2", 3));
  }
}

// Names are UTF-8 on the command line and on screen, Shift-JIS in the
// archive. ホ and セ differ only in a second byte ('z', 'Z'), and so does 連
// ('A') from another character: all stay names of their own.
TEST_F(Qdatool, JapaneseNamesRoundTripThroughPackListAndExtract) {
  const struct {
    std::string name;
    std::string stored;
    std::string bytes;
  } files[] = {
      {"ホ.bmp", "\x83\x7A.bmp", "ho"},
      {"セ.bmp", "\x83\x5A.bmp", "se"},
      {"連続正解.bmp", "\x98\x41\x91\xB1\x90\xB3\x89\xF0.bmp", std::string(3000, 'r')},
  };
  std::string paths;
  for (const auto& f : files) {
    WriteFile("in/" + f.name, f.bytes);
    // The leading space lets the list be joined straight onto the archive path in the pack
    // command.
    paths += " " + Path("in/" + f.name);
  }
  ASSERT_EQ(Run("pack " + Path("j.qda") + paths), 0) << Stderr();
  const QdaDirectory directory = LoadQdaDirectory(Path("j.qda"));
  // This has to be an ASSERT, because the loop below indexes directory.entries by position. It
  // also relies on pack keeping the order of its arguments.
  ASSERT_EQ(directory.entries.size(), std::size(files));
  ASSERT_EQ(Run("list " + Path("j.qda")), 0);
  const std::string listing = Stdout();
  for (std::size_t i = 0; i < std::size(files); ++i) {
    EXPECT_EQ(directory.entries[i].name, files[i].stored);
    // The newline and the tab pin the whole name to the start of a row, so a longer name ending
    // the same way does not match.
    EXPECT_THAT(listing, HasSubstr("\n" + files[i].name + "\t"));
    ASSERT_EQ(Run("extract " + Path("j.qda") + " " + files[i].name + " " + Path("out")), 0) << Stderr();
    EXPECT_EQ(ReadFile("out"), files[i].bytes) << files[i].name;
  }
  // Only the extension changes case; the 0x41 inside the first character must not fold with it.
  ASSERT_EQ(Run("extract " + Path("j.qda") + " 連続正解.BMP"), 0) << Stderr();
  EXPECT_EQ(Stdout(), files[2].bytes);
}

// A stored name that is no Shift-JIS text is listed with \xHH for each
// byte that is no character (or would not read back as the same bytes) and
// \\ for a backslash, and that form extracts it.
TEST_F(Qdatool, NamesThatAreNoShiftJisAreListedEscapedAndExtractedSo) {
  // In the first name 0x81 could open a two-byte character, but a space is no second byte, so 0x81
  // alone is escaped and the space stays. The tab is escaped too, as list puts a tab after the
  // name.
  const struct {
    std::string stored;
    std::string listed;
  } names[] = {
      {"lone\x81 \xFF.bmp", "lone\\x81 \\xFF.bmp"},
      {"tab\there\\.bmp", "tab\\x09here\\\\.bmp"},
      {"\xED\x40.bmp", "\\xED@.bmp"},  // a kanji whose Unicode form is stored as FA 5C
      {"\x83\x5C.bmp", "ソ.bmp"},      // a second byte 0x5C is no backslash
  };
  std::vector<test::HandEntry> entries;
  // Each entry holds its own stored name as data, so the extracted bytes show which row was found.
  for (const auto& n : names) entries.push_back({n.stored, test::Text(n.stored)});
  // The archive is built by hand because pack takes its names as UTF-8 and could not be given
  // these bytes.
  WriteFile("odd.qda", test::AsText(test::HandArchive(0, entries)));
  ASSERT_EQ(Run("list " + Path("odd.qda")), 0);
  const std::string listing = Stdout();
  for (const auto& n : names) {
    EXPECT_THAT(listing, HasSubstr("\n" + n.listed + "\t"));
    ASSERT_EQ(Run("extract " + Path("odd.qda") + " '" + n.listed + "'"), 0) << n.listed << ": " << Stderr();
    EXPECT_EQ(Stdout(), n.stored);
  }
}

TEST_F(Qdatool, FailsWithAMessageAndNonZeroExit) {
  // The pairs that differ only in case need a file system that keeps them as separate files.
  WriteFile("in/a.bmp", "a");
  WriteFile("in/A.BMP", "b");
  WriteFile("in/ホ.bmp", "a");
  WriteFile("in/ホ.BMP", "b");
  WriteFile("in/\U0001F600.bmp", "c");
  WriteFile("in/\xFF.bmp", "d");
  // At 300 bytes the file is longer than the 256-byte header, so it is refused for its content and
  // not for its length.
  WriteFile("junk.qda", std::string(300, 'j'));
  ASSERT_EQ(Run("pack " + Path("ok.qda") + " " + Path("in/a.bmp")), 0);

  // Each message is a fragment that stderr must contain. In 'a\x4.bmp' the dot follows a single
  // hex digit, so the escape is incomplete.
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
      {"pack " + Path("x.qda") + " " + Path("in/ホ.bmp") + " " + Path("in/ホ.BMP"), "'ホ.BMP'"},
      {"pack " + Path("x.qda") + " " + Path("in/\U0001F600.bmp"), "'\U0001F600' cannot be stored"},
      {"pack " + Path("x.qda") + " " + Path("in/\xFF.bmp"), "'\\xFF.bmp' is not UTF-8"},
      {"list " + Path("missing.qda"), "missing.qda"},
      {"list " + Path("junk.qda"), "QDAアーカイブとして扱えるデータではありません"},
      {"extract " + Path("ok.qda") + " Nope.bmp",
       "アーカイブ内には指定されたID 'Nope.bmp' を持つデータが見つかりません"},
      {"extract " + Path("ok.qda") + " ナイ.bmp",
       "アーカイブ内には指定されたID 'ナイ.bmp' を持つデータが見つかりません"},
      {"extract " + Path("ok.qda") + " 'a\\q.bmp'", "a backslash starts"},
      {"extract " + Path("ok.qda") + " 'a\\x4.bmp'", "a backslash starts"},
      {"extract " + Path("junk.qda") + " a.bmp", "QDAアーカイブとして扱えるデータではありません"},
      {"extract " + Path("ok.qda") + " a.bmp " + Path("no/such/folder/out"), "out"},
  };
  for (const auto& c : cases) {
    EXPECT_NE(Run(c.args), 0) << c.args;
    EXPECT_THAT(Stderr(), HasSubstr(c.message)) << c.args;
  }
  // The failing pack cases that name an archive all name x.qda, so one check at the end shows that
  // none of them left a file behind.
  EXPECT_FALSE(fs::exists(Path("x.qda")));
}

}  // namespace
}  // namespace nurariko
