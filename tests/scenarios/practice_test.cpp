// Practice games: the rounds ask what the learning record says is due, then
// new idioms; the save record is never touched.
#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "common/files.h"
#include "common/learning_record.h"
#include "common/memory_model.h"
#include "common/nigate_list.h"
#include "game/core/catalogue.h"
#include "game/core/save_record.h"
#include "game/rules/study_record.h"
#include "tests/scenarios/scenario_support.h"

namespace nurariko::scenario {
namespace {

std::string Builtin(std::size_t i) { return kBuiltinIdioms[i].Jukugo; }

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

// A record made `days` ago: `missed` idioms missed, `known` answered right three times over a month.
void WriteRecord(const fs::path& data, UnixTime now) {
  RecordError error = RecordError::None;
  auto db = LearningRecord::Open((data / kLearningRecordFileName).string(), error);
  ASSERT_TRUE(db);
  std::vector<AnswerRow> rows;
  int n = 0;
  auto add = [&](const std::string& idiom, UnixTime at, AnswerResult r) {
    rows.push_back({idiom, "よみ", "意味", at, r, AnswerMode::Game, "g", "g/" + std::to_string(++n)});
  };
  for (std::size_t i = 0; i < 6; ++i)
    add(Builtin(20 * i + 3), now - 86400 * std::int64_t(2 + i), AnswerResult::Missed);
  for (std::size_t i = 0; i < 30; ++i)
    for (int k = 0; k < 3; ++k) add(Builtin(130 + i), now - 86400 * (30 - 10 * k), AnswerResult::Right);
  // From a pack that is no longer switched on.
  add("存在語無", now - 86400 * 9, AnswerResult::Missed);
  ASSERT_TRUE(db->Append(rows, error));
}

TEST(Practice, DueIdiomsFirstLowestRecallFirstThenNewOnesAndTheSaveRecordIsLeftAlone) {
  const std::string record = ARecord();
  const fs::path data = DataWith({}, record);
  WriteRecord(data, std::time(nullptr));
  const fs::path recordPath = data / "record1.dat";
  Scenario practice(7, data, true);
  practice.Run("wait 100");
  EXPECT_EQ(practice.State()["GamePhase"], "Ready") << "no resume question in practice";
  const auto& plan = practice.game().s.practice;
  EXPECT_EQ(plan.dueCount, 7u) << "the six misses and the idiom of a pack switched off";
  // No idiom was reviewed this week (each miss is its idiom's only answer), so nothing is behind.
  EXPECT_EQ(plan.newCount, std::size_t(kDefaultDailyNewLimitMax));
  EXPECT_EQ(practice.game().s.phase.MessageLine2, "練習：復習する7語と、新しい45語から出題します。");
  const auto asked = PlayRounds(practice, 20);
  // The oldest miss has the lowest predicted recall; the pack's idiom missed 9 days ago is first.
  EXPECT_EQ(asked[0], "存在語無");
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(asked[1 + i], Builtin(20 * (5 - i) + 3)) << i;
  EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()).size(), asked.size()) << "nothing twice";

  practice.Run("key esc\nwait 1");
  EXPECT_TRUE(practice.game().s.phase.CloseRequested);
  FlushStudyRecord(practice.game());
  EXPECT_EQ(ReadFileBounded(recordPath.string(), 4096), record);
}

TEST(Practice, AnEmptyRecordAsksNewIdiomsThenDrawsAsANormalGame) {
  Scenario sc(3, DataWith({}, ""), true);
  sc.Run("wait 100");
  EXPECT_EQ(sc.game().s.practice.dueCount, 0u);
  EXPECT_EQ(sc.game().s.phase.MessageLine2, "練習：新しい45語から出題します。");  // no "復習する0語"
  const auto asked = PlayRounds(sc, kDefaultDailyNewLimitMax / 2 + 5);
  for (std::size_t i = 0; i < std::size_t(kDefaultDailyNewLimitMax); ++i) EXPECT_EQ(asked[i], Builtin(i));
  EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()).size(), asked.size());
  EXPECT_FALSE(FileExists((sc.data() / "record1.dat").string()));
}

TEST(Practice, MoreDueThanTheDaysLimitAsksPartOfThemAndTheRestTomorrow) {
  const fs::path data = DataWith({}, "");
  constexpr int kLimit = 30;
  WriteFileAtomically((data / "settei.ini").string(), "[Learning]\r\nDailyReviewLimit=30\r\n");
  const UnixTime now = std::time(nullptr);
  {
    RecordError error = RecordError::None;
    auto db = LearningRecord::Open((data / kLearningRecordFileName).string(), error);
    ASSERT_TRUE(db);
    std::vector<AnswerRow> rows;
    for (int i = 0; i < kLimit + 5; ++i)
      rows.push_back({Builtin(std::size_t(i)), "よみ", "意味", now - 86400 * (2 + i), AnswerResult::Missed,
                      AnswerMode::Game, "g", "g/" + std::to_string(i)});
    ASSERT_TRUE(db->Append(rows, error));
  }
  Scenario sc(5, data, true);
  sc.Run("wait 100");
  const auto& plan = sc.game().s.practice;
  EXPECT_EQ(plan.dueTotal, std::size_t(kLimit + 5));
  EXPECT_EQ(plan.dueCount, std::size_t(kLimit));
  // The study book's button says the same (tests/study/nigate_tab_test.cpp, the same record).
  EXPECT_EQ(sc.game().s.phase.MessageLine2,
            "練習：復習" + std::to_string(kLimit + 5) + "語のうち" + std::to_string(kLimit) + "語と、新しい" +
                std::to_string(kDefaultDailyNewLimitMax) + "語から出題します。");
  const auto asked = PlayRounds(sc, kLimit / 2);
  // A third the oldest misses, then the most recent; the five between wait for tomorrow.
  const std::size_t limit = std::size_t(kLimit), oldest = limit / 3;
  ASSERT_EQ(asked.size(), limit);
  for (std::size_t i = 0; i < asked.size(); ++i)
    EXPECT_EQ(asked[i], Builtin(i < oldest ? limit + 4 - i : limit - 1 - i)) << i;
}

}  // namespace
}  // namespace nurariko::scenario
