// Finding entries by name and refusing archives that break the layout.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "game/archive/qda.h"
#include "tests/archive/qda_fixture.h"
#include "tests/common/temp_folder.h"

namespace nurariko {
namespace {

using test::B;
using test::Bytes;
using test::HandArchive;
using test::Text;
using ::testing::HasSubstr;
using ::testing::StartsWith;

const std::string kNotAnArchive = "QDAアーカイブとして扱えるデータではありません";

std::string NotFoundMessage(const std::string& id) {
  return "アーカイブ内には指定されたID '" + id + "' を持つデータが見つかりません";
}

// The message of the EQDAError the lookup raises, or "" when it succeeds.
std::string LookupError(const Bytes& archive, std::string_view id) {
  try {
    ReadQdaEntry(archive, id);
  } catch (const EQDAError& error) {
    return error.what();
  }
  return "";
}

Bytes StoredTitleArchive() {
  return HandArchive(0, {{"Title.bmp", Text("title")}, {"ball0.bmp", Text("ball")}});
}

TEST(QdaLookup, IgnoresLetterCaseOfBothNames) {
  const Bytes archive = StoredTitleArchive();
  for (const char* id : {"Title.bmp", "TITLE.BMP", "title.bmp", "tItLe.BmP"}) {
    EXPECT_EQ(test::AsText(ReadQdaEntry(archive, id)), "title") << id;
  }
  EXPECT_EQ(test::AsText(ReadQdaEntry(archive, "BALL0.bmp")), "ball");
}

// Names are Shift-JIS: only single-byte A-Z fold. The byte after a lead byte
// (0x81-0x9F, 0xE0-0xFC) is the second half of its character and keeps its
// case even where it reads as a letter.
TEST(QdaLookup, FoldsOnlySingleByteLettersOfShiftJisNames) {
  const struct {
    const char* stored;
    const char* asked;
    bool found;
  } cases[] = {
      {"RENZOKUSEIKAI.BMP", "renzokuseikai.bmp", true},
      {"renzokuseikai.bmp", "RenzokuSeikai.BMP", true},
      {"@[.bmp", "`{.bmp", false},  // the neighbours of A-Z are no letters
      {"`{.bmp", "@[.bmp", false},
      {"\x83\x7A.bmp", "\x83\x5A.bmp", false},  // ホ and セ: second bytes 'z' and 'Z'
      {"\x83\x7A.bmp", "\x83\x7A.BMP", true},
      {"\x81\x41", "\x81\x61", false},  // the lead bytes at the ends of both ranges
      {"\x9F\x41", "\x9F\x61", false},
      {"\xE0\x41", "\xE0\x61", false},
      {"\xFC\x41", "\xFC\x61", false},
      {"\x80"
       "A",
       "\x80"
       "a",
       true},  // bytes just outside them stand alone
      {"\xA0"
       "A",
       "\xA0"
       "a",
       true},
      {"\xDF"
       "A",
       "\xDF"
       "a",
       true},  // half-width katakana are single bytes
      {"\xFD"
       "A",
       "\xFD"
       "a",
       true},
      {"\x81\x81"
       "A",
       "\x81\x81"
       "a",
       true},  // the second 0x81 is a second half
  };
  for (const auto& c : cases) {
    const Bytes archive = HandArchive(0, {{c.stored, Text("entry")}});
    EXPECT_EQ(LookupError(archive, c.asked), c.found ? "" : NotFoundMessage(c.asked)) << c.asked;
  }
}

TEST(QdaLookup, NamesThatDifferInASecondByteAreTwoEntries) {
  const Bytes archive = HandArchive(0, {{"\x83\x7A.bmp", Text("ho")}, {"\x83\x5A.bmp", Text("se")}});
  EXPECT_EQ(test::AsText(ReadQdaEntry(archive, "\x83\x5A.bmp")), "se");
  EXPECT_EQ(test::AsText(ReadQdaEntry(archive, "\x83\x7A.BMP")), "ho");
}

TEST(QdaLookup, FirstOfTwoEqualNamesWins) {
  const Bytes archive = HandArchive(0, {{"same0.bmp", Text("first")}, {"SAME0.BMP", Text("second")}});
  EXPECT_EQ(test::AsText(ReadQdaEntry(archive, "same0.bmp")), "first");
}

TEST(QdaLookup, MissingNameReportsTheIdAsPassed) {
  EXPECT_EQ(LookupError(StoredTitleArchive(), "NoSuch.BMP"), NotFoundMessage("NoSuch.BMP"));
  EXPECT_EQ(LookupError(HandArchive(0, {}), "Title.bmp"), NotFoundMessage("Title.bmp"));
  // A name is whole: neither a prefix nor an extension of a stored name matches.
  EXPECT_EQ(LookupError(StoredTitleArchive(), "Title"), NotFoundMessage("Title"));
  EXPECT_EQ(LookupError(StoredTitleArchive(), "Title.bmpx"), NotFoundMessage("Title.bmpx"));
}

TEST(QdaLookup, DataOffsetZeroMeansAbsentEvenWithALaterDuplicate) {
  Bytes archive = HandArchive(0, {{"Title.bmp", Text("gone")}, {"title.bmp", Text("later")}});
  test::Patch32(archive, test::OffsetField(0), 0);
  EXPECT_EQ(LookupError(archive, "TITLE.bmp"), NotFoundMessage("TITLE.bmp"));
}

TEST(QdaLookup, EveryFlagButOneMeansStoredAndIgnoresPackedSize) {
  for (std::int32_t flag : {0, 2, -1, 0x7FFFFFFF}) {
    Bytes archive = HandArchive(flag, {{"tama.bmp", Text("raw bytes")}});
    test::Patch32(archive, test::PackedField(0), -5);
    EXPECT_EQ(test::AsText(ReadQdaEntry(archive, "tama.bmp")), "raw bytes") << flag;
  }
}

TEST(QdaLookup, PairCodedEntryIsExpandedToItsUnpackedSize) {
  // Code 0x80 stands for "ab"; the entry says 6 bytes, the block gives 4.
  const Bytes packed = test::Block(test::ExplicitTable({{0x80, {'a', 'b'}}}), B({0x80, 'c', 0x80}));
  const Bytes archive = HandArchive(1, {{"x.bmp", Text("pad")}, {"maru.bmp", packed, 6}});
  EXPECT_EQ(ReadQdaEntry(archive, "maru.bmp"), Text(std::string("abcab\0", 6)));
}

TEST(QdaHeader, RefusesAnyWrongMagicByteWhateverElseHolds) {
  const Bytes good = StoredTitleArchive();
  EXPECT_TRUE(IsQdaHeader(good));
  for (std::size_t at = 4; at < 8; ++at) {
    Bytes bad = good;
    bad[at] ^= std::byte{0x20};  // 'q', 'd', 'a', NUL-ish: one byte off each time
    EXPECT_FALSE(IsQdaHeader(bad)) << at;
    EXPECT_EQ(LookupError(bad, "Title.bmp"), kNotAnArchive) << at;
  }
  EXPECT_FALSE(IsQdaHeader(B({0, 0, 0, 0, 'Q', 'D', 'A'})));
}

// Each case breaks one rule of the layout; all are refused with an error of
// their own, never with the not-found message nor by reading out of bounds.
struct Malformed {
  const char* what;
  Bytes archive;
  bool inDirectory;  // header or table broken: listing refuses it too
};

std::vector<Malformed> MalformedArchives() {
  std::vector<Malformed> cases;
  const Bytes good = StoredTitleArchive();
  auto patched = [&](const char* what, std::size_t at, std::int32_t value, std::int32_t flag = 0) {
    Bytes bytes = good;
    test::Patch32(bytes, 0, flag);
    test::Patch32(bytes, at, value);
    cases.push_back({what, bytes, at < test::RowAt(0)});
  };
  cases.push_back({"header cut short", Bytes(good.begin(), good.begin() + 255), true});
  cases.push_back({"table cut short", Bytes(good.begin(), good.begin() + test::RowAt(1) + 100), true});
  patched("negative entry count", 8, -1);
  patched("entry count past the file", 8, 1000);
  patched("negative offset", test::OffsetField(0), -4);
  patched("negative unpacked size", test::UnpackedField(0), -1);
  patched("stored entry past the end", test::UnpackedField(0), 1000);
  patched("offset past the end", test::OffsetField(0), 0x7FFFFFF0);
  patched("offset plus size overflows 32 bits", test::UnpackedField(0), 0x7FFFFFFF);
  patched("huge unpacked size, pair-coded", test::UnpackedField(0), 0x7FFFFFFF, 1);
  patched("negative packed size", test::PackedField(0), -1, 1);
  patched("packed bytes past the end", test::PackedField(0), 5000, 1);
  Bytes unterminated = good;
  // Byte by byte: GCC 16 takes a fill over the range for a write past an empty vector.
  for (std::size_t i = 0; i < 256; ++i) unterminated.at(test::NameField(0) + i) = std::byte{'a'};
  cases.push_back({"name without its terminating zero", unterminated, true});
  return cases;
}

TEST(QdaLookup, RefusesBrokenLayout) {
  for (const Malformed& c : MalformedArchives()) {
    const std::string message = LookupError(c.archive, "Title.bmp");
    EXPECT_FALSE(message.empty()) << c.what;
    EXPECT_THAT(message, Not(StartsWith("アーカイブ内には"))) << c.what;
  }
}

TEST(QdaDirectoryRead, ListsEveryRowAndRefusesABrokenTable) {
  const QdaDirectory directory = ReadQdaDirectory(HandArchive(1, {{"a", Text("xy")}, {"B", Text("z"), 9}}));
  EXPECT_TRUE(directory.pairCoded);
  ASSERT_EQ(directory.entries.size(), 2u);
  EXPECT_EQ(directory.entries[1].name, "B");
  EXPECT_EQ(directory.entries[1].dataOffset, 256 + 2 * 268 + 2);
  EXPECT_EQ(directory.entries[1].packedSize, 1);
  EXPECT_EQ(directory.entries[1].unpackedSize, 9);
  for (const Malformed& c : MalformedArchives()) {
    if (c.inDirectory) {
      EXPECT_THROW(ReadQdaDirectory(c.archive), EQDAError) << c.what;
    }
  }
}

class QdaFile : public ::testing::Test {
 protected:
  std::string Write(const Bytes& bytes) {
    std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path_.string();
  }

  testing::TempFolder folder_{"qda-lookup"};
  std::filesystem::path path_ = folder_.Path() / "test.qda";
};

TEST_F(QdaFile, LoadsLikeTheInMemoryLookup) {
  const std::string path = Write(StoredTitleArchive());
  EXPECT_EQ(test::AsText(LoadQdaEntry(path, "TITLE.BMP")), "title");
  EXPECT_THROW(LoadQdaEntry(path, "nope"), EQDAError);
  EXPECT_EQ(LoadQdaDirectory(path).entries.size(), 2u);
}

TEST_F(QdaFile, StoredEntryPastTheEndOfTheFileIsRefused) {
  Bytes archive = StoredTitleArchive();
  test::Patch32(archive, test::UnpackedField(1), 5);
  const std::string path = Write(archive);
  EXPECT_THROW(LoadQdaEntry(path, "ball0.bmp"), EQDAError);
}

TEST_F(QdaFile, UnopenableFileIsAFileErrorNotAnArchiveError) {
  for (const std::string& path : {path_.string() + ".missing", path_.parent_path().string()}) {
    try {
      LoadQdaEntry(path, "Title.bmp");
      ADD_FAILURE() << path;
    } catch (const EQDAError& error) {
      ADD_FAILURE() << path << ": " << error.what();
    } catch (const std::runtime_error& error) {
      EXPECT_THAT(error.what(), HasSubstr(path));
    }
  }
}

}  // namespace
}  // namespace nurariko
