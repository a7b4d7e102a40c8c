// Practice games: the rounds drill the missed idioms of nigate.tsv and the
// record file is never touched.
#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "common/files.h"
#include "common/nigate_list.h"
#include "game/core/catalogue.h"
#include "game/core/save_record.h"
#include "game/rules/study_record.h"
#include "tests/scenarios/scenario_support.h"

namespace nurariko::scenario {
namespace {

std::string Builtin(std::size_t i) { return kBuiltinIdioms[i].Jukugo; }

NigateEntry Entry(std::size_t builtin, std::uint32_t missed, std::uint32_t right, std::string when) {
  return {Builtin(builtin), kBuiltinIdioms[builtin].Yomi, kBuiltinIdioms[builtin].Imi, missed, right,
          std::move(when)};
}

// Six idioms missed often and lately, thirty answered right well since their one old miss.
std::vector<NigateEntry> SixMissedThirtyMastered() {
  std::vector<NigateEntry> list;
  for (std::size_t i = 0; i < 30; ++i) list.push_back(Entry(130 + i, 1, 5, "2024-01-01T00:00:00Z"));
  for (std::size_t i = 0; i < 6; ++i) list.push_back(Entry(20 * i + 3, 3, 0, UtcNowIso8601()));
  return list;
}

std::set<std::string> MissedSix() {
  std::set<std::string> six;
  for (std::size_t i = 0; i < 6; ++i) six.insert(Builtin(20 * i + 3));
  return six;
}

fs::path DataWith(const std::vector<NigateEntry>& list, const std::string& record) {
  const fs::path data = FreshDataCopy();
  WriteFileAtomically((data / kNigateFileName).string(), FormatNigateList(list));
  if (!record.empty()) WriteFileAtomically((data / "record1.dat").string(), record);
  return data;
}

std::string ARecord() {
  SaveRecord r;
  r.HighScore = 31415;
  r.CorrectCount = -1;
  const auto bytes = PackSaveRecord(r);
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Title to play, then every round skipped with Shift: the idioms of `rounds` rounds.
std::vector<std::string> PlayRounds(Scenario& sc, int rounds) {
  sc.Run("wait 100\nkey shift\nwait 1");
  std::vector<std::string> idioms;
  for (int r = 0; r < rounds; ++r) {
    const auto state = sc.State();
    idioms.push_back(state["RoundIdioms"][0]["Text"]);
    idioms.push_back(state["RoundIdioms"][1]["Text"]);
    sc.Run("key shift\nwait 1");
  }
  return idioms;
}

TEST(Practice, RoundsDrillTheMissedIdiomsAndTheRecordIsLeftAlone) {
  const std::string record = ARecord();
  const fs::path data = DataWith(SixMissedThirtyMastered(), record);
  const fs::path recordPath = data / "record1.dat";
  const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(24 * 30);
  fs::last_write_time(recordPath, longAgo);

  Scenario practice(7, data, true);
  practice.Run("wait 100");
  EXPECT_EQ(practice.State()["GamePhase"], "Ready") << "no resume question in practice";
  EXPECT_EQ(practice.game().s.phase.MessageLine2, "練習：間違えたことのある熟語 36 個から出題します。");
  const auto drilled = PlayRounds(practice, 40);
  const auto six = MissedSix();
  const auto fromSix =
      std::count_if(drilled.begin(), drilled.end(), [&](const auto& i) { return six.count(i) > 0; });
  EXPECT_GE(fromSix * 10, std::ptrdiff_t(drilled.size()) * 9) << fromSix << " of " << drilled.size();
  for (std::size_t i = 0; i < drilled.size(); i += 2) EXPECT_NE(drilled[i], drilled[i + 1]);

  // Esc ends a practice game at once: there is nothing to save.
  practice.Run("key esc\nwait 1");
  EXPECT_TRUE(practice.game().s.phase.CloseRequested);
  // The results still go to the study record.
  FlushStudyRecord(practice.game());
  std::uint32_t sixMisses = 0;
  const auto list = ReadNigateFile((data / kNigateFileName).string());
  ASSERT_TRUE(list);
  for (const auto& e : list->entries)
    if (six.count(e.idiom)) sixMisses += e.timesMissed;
  EXPECT_EQ(sixMisses, 6 * 3 + std::uint32_t(fromSix));

  EXPECT_EQ(ReadFileBounded(recordPath.string(), 4096), record);
  EXPECT_EQ(fs::last_write_time(recordPath), longAgo);

  // A normal game on the same seed asks the whole catalogue.
  Scenario normal(7, DataWith(SixMissedThirtyMastered(), record));
  const auto asked = PlayRounds(normal, 40);
  const std::set<std::string> distinct(asked.begin(), asked.end());
  EXPECT_EQ(distinct.size(), asked.size()) << "every idiom once before any repeats";
  std::set<std::string> listed;
  for (const auto& e : SixMissedThirtyMastered()) listed.insert(e.idiom);
  const auto unlisted =
      std::count_if(asked.begin(), asked.end(), [&](const auto& i) { return listed.count(i) == 0; });
  EXPECT_GE(unlisted, 40) << "of " << asked.size() << ", beyond the 36 idioms the study record lists";
}

TEST(Practice, FewerThanTwoWeakIdiomsFillTheRoundFromTheCatalogueAndSaySo) {
  // One weak idiom of the catalogue; the others are unknown or never missed.
  const std::vector<NigateEntry> list = {
      {"存在語無", "そんざいごな", "カタログにない", 9, 0, UtcNowIso8601()},
      Entry(5, 0, 4, ""),
      Entry(6, 2, 0, UtcNowIso8601()),
  };
  Scenario sc(3, DataWith(list, ""), true);
  sc.Run("wait 100");
  EXPECT_EQ(sc.game().s.phase.MessageLine2, "間違えた熟語が2つ未満のため、すべての熟語から出題します。");
  const auto asked = PlayRounds(sc, 10);
  EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()).size(), asked.size())
      << "the catalogue's own pools, as in a normal game";
  EXPECT_FALSE(FileExists((sc.data() / "record1.dat").string()));
}

}  // namespace
}  // namespace nurariko::scenario
