// The idiom packs in the game: the reader, the settings value that chooses
// them, their place in the catalogue and saved games that hold their idioms.
#include "idioms/idiom_packs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/encoding.h"
#include "common/profile_file.h"
#include "game/core/main_loop.h"
#include "game/rules/commands.h"
#include "game/rules/rules.h"
#include "tests/game/round_helpers.h"

namespace nurariko {
namespace {

using testing::StartedGame;
using testing::StartPlaying;
using testing::WriteFile;
namespace fs = std::filesystem;
using namespace std::string_literals;

// Keeps just the headwords, in the order they were read, so one vector comparison shows both which
// rows survived and that their order held.
std::vector<std::u16string> Jukugo(const std::vector<Idiom>& idioms) {
  std::vector<std::u16string> out;
  for (const Idiom& idiom : idioms) out.push_back(idiom.Jukugo);
  return out;
}

TEST(ParseIdiomPack, ABadLineCostsThatLineOnly) {
  // The s suffix on one literal turns the whole run of adjacent literals into a std::string of
  // full length. As a plain char pointer the text would stop at the NUL in the 大器晩成 row, and the
  // CP932 row would be glued onto that broken one.
  const std::string bytes =
      "\xEF\xBB\xBFidiom\treading\tmeaning\r\n"
      "一石二鳥\tいっせきにちょう\t一度に二つの得をすること\r\n"
      "五文字熟語\tごもじ\t長すぎる\n"                 // not four characters
      "温故知新\tおんこちしん\n"                       // two fields
      "七転八起\tしちてんはっき\t\n"                   // no meaning
      "一期一会\t\t一生に一度の出会い\n"               // no reading
      "臨機応変\tりんきおうへん\t場に応じる\textra\n"  // four fields
      "大器晩成\tたいき\0ばんせい\t遅れて大成する\n"   // a NUL
      "\n"s +
      Utf8ToCp932("電光石火\tでんこうせっか\t非常に素早いこと") +  // CP932 among UTF-8
      "\n心機一転\tしんきいってん\t気持ちを新たにすること";        // no line end
  const std::vector<Idiom> idioms = ParseIdiomPack(std::string_view(bytes.data(), bytes.size()));
  // Of the ten lines after the header three are left: a plain UTF-8 row, the CP932 row, which
  // shows that the encoding is settled line by line, and the last row, which has no line end.
  EXPECT_EQ(Jukugo(idioms), (std::vector<std::u16string>{u"一石二鳥", u"電光石火", u"心機一転"}));
  ASSERT_EQ(idioms.size(), 3u);
  EXPECT_EQ(idioms[0].Yomi, u"いっせきにちょう");
  // This row ended in CR LF, so the exact match also proves that the CR does not stay in the
  // meaning.
  EXPECT_EQ(idioms[0].Imi, u"一度に二つの得をすること");
  EXPECT_EQ(idioms[1].Imi, u"非常に素早いこと");
  EXPECT_EQ(idioms[2].Imi, u"気持ちを新たにすること");
}

TEST(ParseIdiomPack, WithoutHeaderEveryLineIsARowAndOnlyTheFirstLineCanBeTheHeader) {
  EXPECT_EQ(Jukugo(ParseIdiomPack("一石二鳥\tいっせきにちょう\t得をすること\n")),
            std::vector<std::u16string>{u"一石二鳥"});
  // The first line is skipped as the header. Its repeat is read as a row and dropped, because
  // "idiom" has five characters and a headword must have four.
  EXPECT_TRUE(ParseIdiomPack("idiom\treading\tmeaning\nidiom\treading\tmeaning\n").empty());
  EXPECT_TRUE(ParseIdiomPack("").empty());
}

TEST(PackNames, ValueAndChoiceAreInverses) {
  // The names come back in the fixed order shokyu, chukyu, jokyu, whatever order the value has.
  // Spaces around a name are trimmed; repeats, empty items, unknown names and names in another
  // letter case are dropped.
  const struct {
    const char* value;
    std::vector<std::string> names;
    const char* written;
  } cases[] = {
      {"", {}, ""},
      {"shokyu,chukyu,jokyu", {"shokyu", "chukyu", "jokyu"}, "shokyu,chukyu,jokyu"},
      {" jokyu , shokyu ", {"shokyu", "jokyu"}, "shokyu,jokyu"},
      {"jokyu,jokyu", {"jokyu"}, "jokyu"},
      {"expert,,chukyu,", {"chukyu"}, "chukyu"},
      {"Shokyu", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(ParsePackNames(c.value), c.names);
    EXPECT_EQ(FormatPackNames(c.names), c.written);
    // The round trip starts from the names, not from the value: " jokyu , shokyu " is written back
    // as "shokyu,jokyu", so the text itself need not survive.
    EXPECT_EQ(ParsePackNames(FormatPackNames(c.names)), c.names);
  }
}

// ------------------------------------------------------------ in play ----

std::vector<Idiom> ShippedPack(const char* name) {
  return ReadIdiomPack(std::string(NURARIKO_DATA_DIR) + "/" + PackFileName(name));
}

// The first fifteen lines are filler; the idiom follows as headword, meaning, reading. A pack row
// has the reading before the meaning.
const char* const kOwnQuestions =
    "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n自作熟語\n自分で足した意味\nじさくじゅくご\n";

TEST(PacksInTheCatalogue, ChosenPacksComeAfterTheBuiltInsAndBeforeThePlayersOwn) {
  const std::vector<Idiom> jokyu = ShippedPack("jokyu");
  // An unreadable pack would come back empty and make the jokyu case below the same as having no
  // packs, so the size is checked first.
  ASSERT_GE(jokyu.size(), 200u) << "the build copies the packs into data/packs/";
  const struct {
    const char* name;
    const char* settei;  // nullptr: no settings file
    std::size_t packIdioms;
  } cases[] = {
      {"no settings file", nullptr, 0},
      {"no Packs key", "[Font]\nName=Sans\n", 0},
      {"empty Packs", "[Questions]\r\nPacks=\r\n", 0},
      {"jokyu and an unknown name", "[questions]\npacks = expert, jokyu\n", jokyu.size()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The callback fills the player's folder before the game starts, since the catalogue is put
    // together from these files at the start.
    StartedGame game([&](const fs::path& d) {
      WriteFile(d / "追加問題.txt", kOwnQuestions);
      if (c.settei) WriteFile(d / "settei.ini", c.settei);
    });
    const IdiomCatalogue& catalogue = game.s().catalogue;
    ASSERT_EQ(catalogue.AddedCount(), std::int32_t(c.packIdioms + 1));
    // Added idioms begin at index 170, right after the built-in ones. Pack row i sits at 170 + i
    // and the player's own idiom after the last row: at 170 with no pack, at 370 if the pack had
    // 200 rows.
    for (std::size_t i = 0; i < c.packIdioms; ++i) {
      EXPECT_EQ(catalogue.Jukugo(170 + std::int32_t(i)), jokyu[i].Jukugo);
      EXPECT_EQ(catalogue.Imi(170 + std::int32_t(i)), jokyu[i].Imi);
    }
    EXPECT_EQ(catalogue.Jukugo(170 + std::int32_t(c.packIdioms)), u"自作熟語");
    EXPECT_EQ(catalogue.Jukugo(0), u"挙措進退");
    // The used marks run parallel to the added idioms, one slot each, and are indexed by catalogue
    // index minus 170.
    EXPECT_EQ(game.s().question.AddedUsed.size(), c.packIdioms + 1);
  }
}

// A saved round names idioms past the built-in ones by index, and the index of
// a pack or own idiom moves when the chosen packs change; the texts kept in
// tuika.ini bring the same idioms back.
TEST(PacksInTheCatalogue, SavedRoundResumesWithItsIdiomsWhateverPacksAreChosenNext) {
  const std::vector<Idiom> jokyu = ShippedPack("jokyu");
  ASSERT_GE(jokyu.size(), 10u);
  StartedGame first([](const fs::path& d) {
    WriteFile(d / "追加問題.txt", kOwnQuestions);
    WriteFile(d / "settei.ini", "[Questions]\nPacks=jokyu\n");
  });
  StartPlaying(first);
  auto& a = first.s();
  const std::int32_t packIndex = 170 + 7, ownIndex = 170 + std::int32_t(jokyu.size());
  ASSERT_EQ(a.catalogue.Jukugo(ownIndex), u"自作熟語");
  // The drawn round is replaced by one pack idiom, at 177, and the player's own idiom, so the save
  // holds both kinds of index that can move. The balls are then given the same eight characters to
  // keep field and round in step.
  a.question.RoundIdioms[0] = {a.catalogue.Jukugo(packIndex), packIndex};
  a.question.RoundIdioms[1] = {a.catalogue.Jukugo(ownIndex), ownIndex};
  PutPairOnBalls(first.g(), a.question.RoundIdioms[0].Text + a.question.RoundIdioms[1].Text);
  // Esc asks whether to quit and Y confirms it; the files copied below are taken from the folder
  // after this.
  FormKeyDown(first.g(), VK_ESCAPE_KEY);
  FormKeyDown(first.g(), VK_Y_KEY);
  ASSERT_TRUE(a.phase.CloseRequested);

  // With the pack chosen the count stays at jokyu.size() + 1. Without it the own idiom moves down
  // to 170 and the saved pack idiom is appended at 171, which makes 2.
  const struct {
    const char* name;
    const char* settei;
    bool packChosen;
  } cases[] = {
      {"same packs", "[Questions]\nPacks=jokyu\n", true},
      {"packs switched off", "[Questions]\nPacks=\n", false},
      {"settings from before packs", "[Font]\nName=Sans\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartedGame next(
        [&](const fs::path& d) {
          // Each case starts from copies in a folder of its own, so resuming one cannot change the
          // save for the next; settei.ini is the one file that differs.
          for (const char* file : {"record1.dat", "tuika.ini", "追加問題.txt"})
            fs::copy_file(first.userDir() / file, d / file);
          WriteFile(d / "settei.ini", c.settei);
        },
        5);
    next.ToReadyPrompt();
    FormKeyDown(next.g(), VK_Y_KEY);
    const auto& b = next.s();
    ASSERT_EQ(b.question.RoundIdioms[0].Text, jokyu[7].Jukugo);
    ASSERT_EQ(b.question.RoundIdioms[1].Text, u"自作熟語");
    for (const auto& r : b.question.RoundIdioms) {
      EXPECT_EQ(b.catalogue.Jukugo(r.Index), r.Text);
      // The marks must follow the idioms to their new indices, or a resumed game could draw again
      // an idiom that is already on the field.
      EXPECT_EQ(b.question.AddedUsed[std::size_t(r.Index - 170)], 1);
    }
    EXPECT_EQ(b.catalogue.Imi(b.question.RoundIdioms[0].Index), jokyu[7].Imi);
    EXPECT_EQ(b.catalogue.Yomi(b.question.RoundIdioms[0].Index), jokyu[7].Yomi);
    // Only the idiom no longer in the catalogue is appended.
    EXPECT_EQ(b.catalogue.AddedCount(), c.packChosen ? std::int32_t(jokyu.size()) + 1 : 2);
    // The ball characters are compared with the first game's live state, which has not moved on
    // since it was closed.
    EXPECT_EQ(b.field.BallChar, a.field.BallChar);
  }
}

}  // namespace
}  // namespace nurariko
