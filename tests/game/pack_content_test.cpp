// The idiom packs' content against the dictionaries: each idiom at its level
// by the kanji it uses (kanjidic), each reading one the dictionary gives for
// the idiom (edict), each idiom once and none of them built in. The meanings'
// rules are held with the built-in ones in catalogue_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/encoding.h"
#include "common/files.h"
#include "common/split.h"
#include "game/core/catalogue.h"
#include "idioms/idiom_packs.h"
#include "tests/game/dictionary.h"
#include "tests/game/dictionary_gaps.h"
#include "tests/game/meaning_rules.h"
#include "tests/game/pack_files.h"

namespace nurariko {
namespace {

using testing::IsKanji;
using testing::kEdict;
using testing::kKanjidic;
using testing::PackFile;
using testing::PackRow;
using testing::ReadEucJp;

// kanjidic's school grade of each kanji: G1-G6 primary school, G8 the other
// jōyō kanji, G9/G10 name kanji; 0 when the entry has no grade.
const std::map<char16_t, int>& Grades() {
  static const std::map<char16_t, int> grades = [] {
    std::map<char16_t, int> out;
    const auto text = ReadEucJp(kKanjidic);
    if (!text) return out;
    for (std::string_view line : SplitOn(*text, '\n')) {
      if (line.empty() || line.starts_with('#')) continue;
      const std::vector<std::string_view> fields = SplitOn(line, ' ');
      const std::u16string kanji = Utf8ToUtf16(fields[0]);
      if (kanji.size() != 1) continue;
      int grade = 0;
      for (std::string_view f : fields)
        if (f.size() >= 2 && f[0] == 'G' && std::all_of(f.begin() + 1, f.end(), ::isdigit))
          grade = std::stoi(std::string(f.substr(1)));
      out[kanji[0]] = grade;
    }
    return out;
  }();
  return grades;
}

// Every reading edict gives for a headword, over all its entries, without
// the markers in parentheses: "捲土重来" -> {けんどじゅうらい, けんどちょうらい}.
// Four-character headwords are kept, and two-character ones for the halves
// of an idiom; a headword with a の between its halves (九牛の一毛) counts
// for the idiom without it (九牛一毛).
const std::map<std::u16string, std::set<std::u16string>>& Readings() {
  static const std::map<std::u16string, std::set<std::u16string>> readings = [] {
    std::map<std::u16string, std::set<std::u16string>> out;
    const auto text = ReadEucJp(kEdict);
    if (!text) return out;
    const auto bare = [](std::string_view s) { return Utf8ToUtf16(testing::WithoutParentheses(s)); };
    for (std::string_view line : SplitOn(*text, '\n')) {
      const auto open = line.find(" [");
      const auto close = line.find("] /");
      if (open == std::string_view::npos || close == std::string_view::npos || close < open) continue;
      const std::vector<std::string_view> heads = SplitOn(line.substr(0, open), ';');
      const std::vector<std::string_view> reads = SplitOn(line.substr(open + 2, close - open - 2), ';');
      for (std::string_view h : heads) {
        std::u16string head = bare(h);
        if (head.size() == 5 && head[2] == u'の') head.erase(2, 1);
        if (head.size() != 4 && head.size() != 2) continue;
        for (std::string_view r : reads) out[head].insert(bare(r));
      }
    }
    return out;
  }();
  return readings;
}

enum class Level { Shokyu, Chukyu, Jokyu, NotKanji };

// 初級: every kanji G1-G6; 中級: every kanji jōyō and one at least G8;
// 上級: one kanji at least outside the jōyō list. 々 repeats the kanji before it.
Level LevelOf(const std::u16string& jukugo) {
  bool jouyouOnly = true, schoolOnly = true;
  char16_t previous = 0;
  for (char16_t c : jukugo) {
    if (c == u'々') c = previous;
    if (!IsKanji(c)) return Level::NotKanji;
    previous = c;
    const auto found = Grades().find(c);
    const int grade = found == Grades().end() ? 0 : found->second;
    if (grade < 1 || grade > 8) jouyouOnly = false;
    if (grade < 1 || grade > 6) schoolOnly = false;
  }
  return schoolOnly ? Level::Shokyu : jouyouOnly ? Level::Chukyu : Level::Jokyu;
}

const char* LevelName(Level level) {
  switch (level) {
    case Level::Shokyu:
      return "shokyu";
    case Level::Chukyu:
      return "chukyu";
    case Level::Jokyu:
      return "jokyu";
    case Level::NotKanji:
      break;
  }
  return "not all kanji";
}

Level LevelOfPack(const std::string& name) {
  return name == "shokyu" ? Level::Shokyu : name == "chukyu" ? Level::Chukyu : Level::Jokyu;
}

bool IsHiragana(char16_t c) { return (c >= 0x3041 && c <= 0x3096) || c == u'ー'; }

class PackContentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { packs_ = new std::vector<PackFile>(testing::ReadPackSources()); }
  static void TearDownTestSuite() { delete packs_; }
  void SetUp() override {
    ASSERT_FALSE(Grades().empty()) << kKanjidic << " is missing: install the Debian package kanjidic";
    ASSERT_FALSE(Readings().empty()) << kEdict << " is missing: install the Debian package edict";
  }
  static std::vector<PackFile>* packs_;
};
std::vector<PackFile>* PackContentTest::packs_ = nullptr;

TEST_F(PackContentTest, FilesAreWellFormedFullAndReadWhole) {
  for (const PackFile& pack : *packs_) {
    SCOPED_TRACE(pack.name);
    if (!pack.found) {
      ADD_FAILURE() << "idioms/" << PackFileName(pack.name) << " is missing: the pack needs at least "
                    << pack.minimum << " idioms";
      continue;
    }
    for (const std::string& problem : pack.problems) ADD_FAILURE() << problem;
    EXPECT_GE(pack.rows.size(), pack.minimum);
    // The game's reader keeps every row the repository ships.
    EXPECT_EQ(ParseIdiomPack(pack.bytes).size(), pack.rows.size());
  }
}

TEST_F(PackContentTest, EachIdiomIsAtItsPacksLevelByItsKanji) {
  for (const PackFile& pack : *packs_) {
    for (const PackRow& row : pack.rows) {
      const Level level = LevelOf(row.idiom.Jukugo);
      EXPECT_EQ(level, LevelOfPack(pack.name))
          << row.where << " " << Utf16ToUtf8(row.idiom.Jukugo) << " belongs to " << LevelName(level);
    }
  }
}

// The dictionary gives a reading as it is, or with a の it inserts between
// the halves (九牛一毛 [きゅうぎゅうのいちもう]): the packs leave that の out.
bool DictionaryGives(const std::set<std::u16string>& readings, const std::u16string& yomi) {
  for (const std::u16string& r : readings) {
    if (r == yomi) return true;
    for (auto at = r.find(u'の'); at != std::u16string::npos; at = r.find(u'の', at + 1))
      if (r.size() == yomi.size() + 1 && r.compare(0, at, yomi, 0, at) == 0 &&
          r.compare(at + 1, r.npos, yomi, at) == 0)
        return true;
  }
  return false;
}

bool DictionaryGives(const std::u16string& head, const std::u16string& yomi) {
  const auto found = Readings().find(head);
  return found != Readings().end() && DictionaryGives(found->second, yomi);
}

// The reviewed reading of an idiom this edition of the dictionary lacks.
std::optional<std::u16string> GapReading(const std::u16string& jukugo) {
  for (const testing::DictionaryGap& gap : testing::kDictionaryGaps)
    if (gap.jukugo == jukugo) return std::u16string(gap.firstHalf) + gap.secondHalf;
  return std::nullopt;
}

// A reading a later edition corrected, where the installed one gives the misprint.
bool CorrectedMisprint(const std::u16string& jukugo, const std::u16string& yomi,
                       const std::set<std::u16string>& given) {
  for (const testing::DictionaryCorrection& c : testing::kDictionaryCorrections)
    if (c.jukugo == jukugo && c.reading == yomi && given.count(std::u16string(c.misprint)) > 0) return true;
  return false;
}

TEST_F(PackContentTest, ReadingsAreHiraganaAndOneTheDictionaryGives) {
  for (const PackFile& pack : *packs_) {
    for (const PackRow& row : pack.rows) {
      const std::u16string& yomi = row.idiom.Yomi;
      EXPECT_TRUE(!yomi.empty() && std::all_of(yomi.begin(), yomi.end(), IsHiragana))
          << row.where << " " << Utf16ToUtf8(yomi);
      const auto found = Readings().find(row.idiom.Jukugo);
      const auto gap = GapReading(row.idiom.Jukugo);
      const bool known = found != Readings().end()
                             ? DictionaryGives(found->second, yomi) ||
                                   CorrectedMisprint(row.idiom.Jukugo, yomi, found->second)
                             : gap == yomi;
      std::string given;
      if (found != Readings().end())
        for (const std::u16string& r : found->second) given += " " + Utf16ToUtf8(r);
      else if (gap)
        given = " nothing, and the table of dropped idioms " + Utf16ToUtf8(*gap);
      EXPECT_TRUE(known) << row.where << " " << Utf16ToUtf8(row.idiom.Jukugo) << " " << Utf16ToUtf8(yomi)
                         << "; the dictionary gives:" << (given.empty() ? " nothing" : given);
    }
  }
}

// A row of the table stands only on halves the dictionary still reads so.
TEST_F(PackContentTest, TheDroppedIdiomsReadAsTheirHalves) {
  for (const testing::DictionaryGap& gap : testing::kDictionaryGaps) {
    const std::u16string jukugo = gap.jukugo;
    EXPECT_TRUE(DictionaryGives(jukugo.substr(0, 2), gap.firstHalf))
        << Utf16ToUtf8(jukugo) << ": " << Utf16ToUtf8(gap.firstHalf) << " (" << gap.reason << ")";
    EXPECT_TRUE(DictionaryGives(jukugo.substr(2), gap.secondHalf))
        << Utf16ToUtf8(jukugo) << ": " << Utf16ToUtf8(gap.secondHalf) << " (" << gap.reason << ")";
  }
}

// Three lines of 13 on the panel; shorter than 10 says too little to tell
// two idioms of a round apart.
TEST_F(PackContentTest, MeaningsFitThePanel) {
  for (const PackFile& pack : *packs_) {
    for (const PackRow& row : pack.rows) {
      const std::size_t length = row.idiom.Imi.size();
      EXPECT_TRUE(length >= 10 && length <= 39)
          << row.where << " " << length << ": " << Utf16ToUtf8(row.idiom.Imi);
    }
  }
}

// The same text, or the same reading with all but one character alike: one
// idiom spelt two ways (本末転倒 and 本末顛倒) is still one idiom.
bool SameIdiom(const Idiom& a, const Idiom& b) {
  if (a.Jukugo == b.Jukugo) return true;
  if (a.Yomi != b.Yomi || a.Jukugo.size() != b.Jukugo.size()) return false;
  std::size_t differ = 0;
  for (std::size_t i = 0; i < a.Jukugo.size(); ++i) differ += a.Jukugo[i] != b.Jukugo[i];
  return differ <= 1;
}

TEST_F(PackContentTest, NoIdiomTwiceAndNoneBuiltIn) {
  std::vector<PackRow> all;
  for (std::size_t i = 0; i < kBuiltinIdioms.size(); ++i) {
    const BuiltinIdiomRow& b = kBuiltinIdioms[i];
    all.push_back({"built-in " + std::to_string(i),
                   Idiom{Utf8ToUtf16(b.Jukugo), Utf8ToUtf16(b.Yomi), Utf8ToUtf16(b.Imi)}});
  }
  const std::size_t builtins = all.size();
  for (const PackFile& pack : *packs_) all.insert(all.end(), pack.rows.begin(), pack.rows.end());
  for (std::size_t i = 0; i < all.size(); ++i) {
    for (std::size_t j = std::max(i + 1, builtins); j < all.size(); ++j) {
      EXPECT_FALSE(SameIdiom(all[i].idiom, all[j].idiom))
          << all[j].where << " " << Utf16ToUtf8(all[j].idiom.Jukugo) << " is also " << all[i].where << " "
          << Utf16ToUtf8(all[i].idiom.Jukugo);
    }
  }
}

}  // namespace
}  // namespace nurariko
