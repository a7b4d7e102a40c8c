/*
 * Gives ProfileFile small INI files as exact bytes and checks both what its reads return and which
 * bytes its writes leave. The fixture ties the two together: With puts the bytes into settei.ini
 * and opens them, and Bytes fetches the same file raw, so a test can write through the object and
 * compare after each step. Reading comes first, with lookup rules, an absent file, number parsing
 * and Shift_JIS. Then come writes, which must keep the rest of the text, and last the inputs that
 * must be refused with the file unchanged.
 */
#include "common/profile_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>

#include "common/files.h"
#include "tests/common/temp_folder.h"

namespace nurariko {
namespace {

using testing::TempFolder;

class ProfileFileTest : public ::testing::Test {
 protected:
  // Calling this again in one test replaces settei.ini, which lets a loop try many contents in one
  // folder.
  ProfileFile With(const std::string& bytes) { return ProfileFile(dir_.Write("settei.ini", bytes)); }
  std::string Bytes() const { return dir_.Read("settei.ini"); }
  TempFolder dir_;
};

TEST_F(ProfileFileTest, ReadsByWindowsRules) {
  // The section and the key Settei both occur twice in different case, so the lookups below show
  // which duplicate answers and that case plays no part.
  const ProfileFile ini = With(
      "; comment\r\n"
      "top=outside any section\r\n"
      "[bgm]\r\n"
      "  Settei  =  2  \r\n"
      "MusicName=\r\n"
      "Quoted=\" a b \"\r\n"
      "settei=9\r\n"
      "garbage line without equals\r\n"
      "[BGM]\r\n"
      "MusicFolda=from the second section\r\n"
      "[Size]\r\n"
      "Azaz=every letter folds\r\n"
      "[Font]\r\n"
      "Name=ＭＳ Ｐゴシック");
  EXPECT_EQ(ini.ReadString("BGM", "SETTEI", "x"), "2");              // names ignore case, value trimmed
  EXPECT_EQ(ini.ReadString("BGM", "MusicName", "default"), "");      // present but empty
  EXPECT_EQ(ini.ReadString("BGM", "Quoted", ""), " a b ");           // one pair of quotes stripped
  EXPECT_EQ(ini.ReadInteger("BGM", "Settei", 0), 2);                 // first duplicate key wins
  // MusicFolda stands only in the second [BGM], so a reader that merged the two sections would
  // return its value here.
  EXPECT_EQ(ini.ReadString("BGM", "MusicFolda", "none"), "none");    // first duplicate section wins
  EXPECT_EQ(ini.ReadString("Font", "Name", ""), "ＭＳ Ｐゴシック");  // last line without a line end
  EXPECT_EQ(ini.ReadString("BGM", "garbage line without equals", "d"), "d");
  // A key above the first header belongs to no section, and even the empty section name does not
  // reach it.
  EXPECT_EQ(ini.ReadString("", "top", "d"), "d");
  EXPECT_EQ(ini.ReadString("SIZE", "AZAZ", "d"), "every letter folds");  // A to Z, not short of Z
  EXPECT_EQ(ini.ReadString("sIZE", "aZaZ", "d"), "every letter folds");
  // MusicName has an empty value and still counts as existing; this is how it differs from a
  // missing key.
  EXPECT_TRUE(ini.KeyExists("bgm", "musicname"));
  EXPECT_FALSE(ini.KeyExists("BGM", "Missing"));
  EXPECT_FALSE(ini.KeyExists("Missing", "Settei"));
}

TEST_F(ProfileFileTest, MissingFileGivesDefaults) {
  const ProfileFile ini(dir_ / "absent.ini");
  EXPECT_EQ(ini.ReadString("Font", "Name", "def"), "def");
  EXPECT_EQ(ini.ReadInteger("BGM", "Settei", 7), 7);
  EXPECT_FALSE(ini.KeyExists("Font", "Name"));
}

// The default -99 is no case's own value, so it shows that parsing gave up. A number outside 32
// bits gives the default and is not clamped: 2147483647 is read, 2147483648 yields -99. Quotes are
// stripped before the digits are looked at.
TEST_F(ProfileFileTest, IntegersTakeLeadingDigits) {
  const struct {
    const char* text;
    std::int32_t expected;
  } cases[] = {
      {"42", 42},
      {"  -3", -3},
      {"+7", 7},
      {"12abc", 12},
      {"abc", -99},
      {"", -99},
      {"-", -99},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", -99},
      {"99999999999999999999", -99},
      {"\"5\"", 5},
  };
  for (const auto& c : cases) {
    const ProfileFile ini = With(std::string("[BGM]\nSettei=") + c.text + "\n");
    EXPECT_EQ(ini.ReadInteger("BGM", "Settei", -99), c.expected) << c.text;
  }
}

TEST_F(ProfileFileTest, ShiftJisFileIsRead) {
  // The value starts with 0x82, which cannot begin a UTF-8 character, so these bytes cannot pass
  // as UTF-8.
  const ProfileFile ini =
      With("[Font]\r\nName=\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E\r\n");
  EXPECT_EQ(ini.ReadString("Font", "Name", ""), "ＭＳ Ｐゴシック");
}

// The file does not exist yet; the first write creates it, with CRLF line ends.
TEST_F(ProfileFileTest, NewFileGetsSectionsInWritingOrder) {
  ProfileFile ini(dir_ / "settei.ini");
  ini.WriteString("Font", "Name", "ＭＳ Ｐゴシック");
  ini.WriteInteger("BGM", "Settei", -1);
  ini.WriteString("BGM", "MusicName", "");
  ini.WriteString("BGM", "MusicFolda", "/home/a/曲");
  EXPECT_EQ(Bytes(),
            "[Font]\r\nName=ＭＳ Ｐゴシック\r\n"
            "[BGM]\r\nSettei=-1\r\nMusicName=\r\nMusicFolda=/home/a/曲\r\n");
  // The object that wrote the values also reads them back, without being opened again.
  EXPECT_EQ(ini.ReadInteger("BGM", "Settei", 0), -1);
  EXPECT_TRUE(ini.KeyExists("BGM", "MusicName"));
}

TEST_F(ProfileFileTest, WritingChangesOnlyTheOneLine) {
  // Holds what a rewrite could easily lose: a comment, an indented key, spaces around '=', a line
  // that is no key, a blank line and a missing final line end.
  const std::string before =
      "; keep me\n"
      "[BGM]\n"
      "  Settei = 1\n"
      "odd line\n"
      "\n"
      "[Font]\n"
      "Name=x";
  ProfileFile ini = With(before);
  ini.WriteInteger("bgm", "SETTEI", 2);  // replaces the value, keeps the key's spelling
  EXPECT_EQ(Bytes(), "; keep me\n[BGM]\n  Settei = 2\nodd line\n\n[Font]\nName=x");
  ini.WriteString("BGM", "MusicName", "/a.mp3");  // new key after the section's last line, before the blank
  EXPECT_EQ(Bytes(), "; keep me\n[BGM]\n  Settei = 2\nodd line\nMusicName=/a.mp3\n\n[Font]\nName=x");
  // Name=x must first get a line end, or the new key would be glued to its value.
  ini.WriteString("Font", "Size", "12");  // last line had no line end
  EXPECT_EQ(Bytes(),
            "; keep me\n[BGM]\n  Settei = 2\nodd line\nMusicName=/a.mp3\n\n[Font]\nName=x\nSize=12\n");
  ini.WriteString("0", "Jukugo", "ぬらりこ");  // new section at the end, in the file's own line ends
  EXPECT_EQ(Bytes(),
            "; keep me\n[BGM]\n  Settei = 2\nodd line\nMusicName=/a.mp3\n\n[Font]\nName=x\nSize=12\n"
            "[0]\nJukugo=ぬらりこ\n");
}

TEST_F(ProfileFileTest, ShiftJisFileIsRewrittenAsUtf8) {
  ProfileFile ini = With("[0]\r\nJukugo=\x82\xCA\x82\xE7\x82\xE8\x82\xB1\r\nImi=x\r\n");
  // The new value is UTF-8, so the untouched Jukugo line has to be converted too; otherwise one
  // file would hold two encodings.
  ini.WriteString("0", "Imi", "このゲーム");
  EXPECT_EQ(Bytes(), "[0]\r\nJukugo=ぬらりこ\r\nImi=このゲーム\r\n");
}

TEST_F(ProfileFileTest, ByteOrderMarkIsKept) {
  ProfileFile ini = With("\xEF\xBB\xBF[BGM]\r\nSettei=0\r\n");
  // The mark must be skipped before the header is matched; otherwise [BGM] would not be found and
  // the default 5 would come back.
  EXPECT_EQ(ini.ReadInteger("BGM", "Settei", 5), 0);
  ini.WriteInteger("BGM", "Settei", 1);
  EXPECT_EQ(Bytes(), "\xEF\xBB\xBF[BGM]\r\nSettei=1\r\n");
}

TEST_F(ProfileFileTest, FailedWritesThrowAndLeaveTheFileAlone) {
  // Opening a path in a missing folder does not throw; the write does, and its message must name
  // the path.
  ProfileFile nowhere(dir_ / "no such folder/settei.ini");
  try {
    nowhere.WriteString("BGM", "Settei", "1");
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("no such folder/settei.ini"), std::string::npos) << e.what();
  }

  ProfileFile ini = With("[BGM]\r\nMusicName=a\r\n");
  // A line break in a value would put "b" on a line of its own, and one in a section name would
  // split the header.
  EXPECT_THROW(ini.WriteString("BGM", "MusicName", "a\nb"), std::runtime_error);
  EXPECT_THROW(ini.WriteString("BGM\r", "MusicName", "a"), std::runtime_error);
  EXPECT_EQ(Bytes(), "[BGM]\r\nMusicName=a\r\n");
}

// A FIFO, a link to an endless device or a file past the cap reads as a
// missing file, at once; writing refuses, so none of them is replaced.
TEST_F(ProfileFileTest, WhatIsNoTextFileReadsAsMissingAndIsNeverReplaced) {
  // Nothing writes to this FIFO, so a plain blocking open for reading would hang the test.
  ASSERT_EQ(::mkfifo((dir_ / "fifo.ini").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir_ / "zero.ini");
  const std::string big = dir_.Write("big.ini", "[BGM]\r\nSettei=1\r\n");
  // The file still starts with a valid Settei=1, so getting 7 below shows that an oversized file
  // is not read in part.
  std::filesystem::resize_file(big, kTextFileCap + 1);
  for (const std::string name : {"fifo.ini", "zero.ini", "big.ini"}) {
    ProfileFile ini(dir_ / name);
    EXPECT_EQ(ini.ReadInteger("BGM", "Settei", 7), 7) << name;
    EXPECT_FALSE(ini.KeyExists("BGM", "Settei")) << name;
    EXPECT_THROW(ini.WriteInteger("BGM", "Settei", 2), std::runtime_error) << name;
  }
  EXPECT_TRUE(std::filesystem::is_fifo(dir_ / "fifo.ini"));
  // is_symlink looks at the link itself, so it would notice a regular file put in the link's
  // place.
  EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "zero.ini"));
  EXPECT_EQ(std::filesystem::file_size(big), kTextFileCap + 1);
}

}  // namespace
}  // namespace nurariko
