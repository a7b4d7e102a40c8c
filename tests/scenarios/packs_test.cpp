// The idiom packs in whole games: chosen, rounds draw their idioms; not
// chosen, the catalogue is the built-in table alone, as it always was.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "common/encoding.h"
#include "common/split.h"
#include "game/core/catalogue.h"
#include "idioms/idiom_packs.h"
#include "tests/scenarios/scenario_support.h"

namespace nurariko::scenario {
namespace {

// The replay driver's `catalogue`: index, idiom, reading, meaning per line.
std::vector<std::vector<std::string>> CatalogueRows(Scenario& sc) {
  std::vector<std::vector<std::string>> rows;
  const std::string out = sc.Run("catalogue");
  for (std::string_view line : SplitOn(out, '\n')) {
    if (line.empty()) continue;
    std::vector<std::string> fields;
    for (std::string_view f : SplitOn(line, '\t')) fields.emplace_back(f);
    rows.push_back(std::move(fields));
  }
  return rows;
}

TEST(Packs, NoneChosenLeavesTheCatalogueTheBuiltInTable) {
  Scenario sc;
  const auto rows = CatalogueRows(sc);
  ASSERT_EQ(rows.size(), std::size_t(kBuiltinCount));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const BuiltinIdiomRow& b = kBuiltinIdioms[i];
    EXPECT_EQ(rows[i], (std::vector<std::string>{std::to_string(i), b.Jukugo, b.Yomi, b.Imi}));
  }
}

TEST(Packs, EveryPackChosenRoundsDrawPackIdioms) {
  const fs::path data = FreshDataCopy();
  std::ofstream(data / "settei.ini") << "[Questions]\nPacks=shokyu,chukyu,jokyu\n";
  std::vector<Idiom> packIdioms;
  for (const IdiomPackInfo& pack : kIdiomPacks) {
    const auto idioms = ReadIdiomPack((data / PackFileName(pack.name)).string());
    packIdioms.insert(packIdioms.end(), idioms.begin(), idioms.end());
  }
  ASSERT_FALSE(packIdioms.empty()) << "the build copies the packs into data/packs/";
  Scenario sc(7, data);

  const auto rows = CatalogueRows(sc);
  ASSERT_EQ(rows.size(), kBuiltinCount + packIdioms.size());
  for (std::size_t i = 0; i < packIdioms.size(); ++i)
    EXPECT_EQ(rows[kBuiltinCount + i][1], Utf16ToUtf8(packIdioms[i].Jukugo));

  sc.Run("wait 100\nkey shift\nwait 1");
  std::set<int> drawn;
  int fromPacks = 0;
  for (int round = 0; round < 10; ++round) {
    const auto state = sc.State();
    ASSERT_EQ(state["GamePhase"], "Playing");
    for (const auto& idiom : state["RoundIdioms"]) {
      const int index = idiom["Index"];
      ASSERT_TRUE(index >= 0 && std::size_t(index) < rows.size());
      EXPECT_EQ(idiom["Text"], rows[std::size_t(index)][1]);
      EXPECT_TRUE(drawn.insert(index).second) << "idiom " << index << " asked twice";
      if (index >= kBuiltinCount) ++fromPacks;
    }
    // Both rows answered right: the pack idioms are judged like any other.
    sc.Run("answer right\nanswer right");
    EXPECT_EQ(sc.State()["CorrectCount"], 2 * (round + 1));
    sc.Run("key shift\nwait 1");
  }
  // Twenty draws from a catalogue that is mostly pack idioms.
  EXPECT_GE(fromPacks, 5);
}

}  // namespace
}  // namespace nurariko::scenario
