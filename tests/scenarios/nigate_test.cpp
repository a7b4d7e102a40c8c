// The game's record of missed and right idioms, nigate.tsv, after scripted play.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "common/files.h"
#include "common/nigate_list.h"
#include "game/rules/study_record.h"
#include "platform/headless/headless_platform.h"
#include "tests/scenarios/scenario_support.h"

namespace nurariko::scenario {
namespace {

// Brace values are missed first, then right: {0, 1} is an idiom answered right once. The defaulted
// equality lets whole maps be compared, so an unexpected extra idiom fails a test too.
struct Counts {
  std::uint32_t missed = 0, right = 0;
  bool operator==(const Counts&) const = default;
};

// Flushes before reading, so results still waiting are counted. It takes the list's value without
// a check, so call it only where a list should already be on disk. If an idiom stood on two rows,
// the later one would win.
std::map<std::string, Counts> Recorded(Scenario& sc) {
  FlushStudyRecord(sc.game());
  std::map<std::string, Counts> counts;
  const auto list = ReadNigateFile((sc.data() / kNigateFileName).string());
  for (const auto& e : list.value().entries) counts[e.idiom] = Counts{e.timesMissed, e.timesRight};
  return counts;
}

// The order matters: RowMatch gives an index into this pair.
std::vector<std::string> RoundIdioms(Scenario& sc) {
  const auto state = sc.State();
  return {state["RoundIdioms"][0]["Text"], state["RoundIdioms"][1]["Text"]};
}

// Title screen to the first round in play; the round's two idioms.
std::vector<std::string> StartPlay(Scenario& sc) {
  sc.Run("wait 100\nkey shift\nwait 1");
  return RoundIdioms(sc);
}

TEST(Nigate, RightRowCountsAndTheWrongRowRecordsTheIdiomShownAsMissed) {
  Scenario sc;
  const auto round = StartPlay(sc);
  EXPECT_FALSE(FileExists((sc.data() / kNigateFileName).string())) << "nothing to record before a result";
  sc.Run("answer right");
  const auto afterRight = sc.State();
  // Either idiom may be the one spelled, so the test asks the game instead of assuming entry 0.
  // The wrong row further down must then be charged to the other entry, 1 - spelled.
  const int spelled = afterRight["RowMatch"][0];
  EXPECT_EQ(Recorded(sc), (std::map<std::string, Counts>{{round[std::size_t(spelled)], {0, 1}}}));

  sc.Run("answer wrong");
  EXPECT_EQ(Recorded(sc), (std::map<std::string, Counts>{{round[std::size_t(spelled)], {0, 1}},
                                                         {round[std::size_t(1 - spelled)], {1, 0}}}));
}

TEST(Nigate, TwoWrongRowsRecordBothIdioms) {
  Scenario sc;
  const auto round = StartPlay(sc);
  sc.Run("answer wrong\nanswer wrong");
  EXPECT_EQ(Recorded(sc), (std::map<std::string, Counts>{{round[0], {1, 0}}, {round[1], {1, 0}}}));
}

TEST(Nigate, ARoundLostToTheCountdownRecordsBothIdioms) {
  Scenario sc;
  const auto round = StartPlay(sc);
  // Long enough to outlast the countdown, and the phase check below confirms it before the counts
  // are judged.
  sc.Run("wait 2440");
  ASSERT_EQ(sc.State()["GamePhase"], "Exploding");
  EXPECT_EQ(Recorded(sc), (std::map<std::string, Counts>{{round[0], {1, 0}}, {round[1], {1, 0}}}));
}

TEST(Nigate, TheCountdownAfterARightRowRecordsOnlyTheOtherIdiom) {
  Scenario sc;
  const auto round = StartPlay(sc);
  sc.Run("answer right");
  // Read before the long wait, while the round that holds this match is still in play.
  const int spelled = sc.State()["RowMatch"][0];
  sc.Run("wait 2440");
  ASSERT_EQ(sc.State()["GamePhase"], "Exploding");
  EXPECT_EQ(Recorded(sc), (std::map<std::string, Counts>{{round[std::size_t(spelled)], {0, 1}},
                                                         {round[std::size_t(1 - spelled)], {1, 0}}}));
}

TEST(Nigate, SkippedRoundsRecordBothIdiomsAndMissesAddUp) {
  Scenario sc;
  const auto first = StartPlay(sc);
  sc.Run("key shift\nwait 1");
  const auto second = RoundIdioms(sc);
  // Guards the comparison that follows: with the same idioms dealt twice, the counts could not
  // tell the skipped round from the new one.
  ASSERT_NE(first, second);
  EXPECT_EQ(Recorded(sc), (std::map<std::string, Counts>{{first[0], {1, 0}}, {first[1], {1, 0}}}));

  // The next start of the program adds to the same rows.
  sc.Start(7);
  // The same seed is what brings the same two idioms back, so their misses must go from 1 to 2.
  // Counts that stayed at 1 would mean the earlier file was replaced instead of continued.
  const auto again = StartPlay(sc);
  ASSERT_EQ(again, first) << "the same seed deals the same first round";
  sc.Run("key shift\nwait 1");
  EXPECT_EQ(Recorded(sc), (std::map<std::string, Counts>{{first[0], {2, 0}}, {first[1], {2, 0}}}));
}

TEST(Nigate, ShiftAfterAFinishedRoundRecordsNothingMore) {
  Scenario sc;
  StartPlay(sc);
  // Both rows are judged, so the Shift below only moves on to the next round and must not count as
  // a skip.
  sc.Run("answer right\nanswer right");
  const auto before = Recorded(sc);
  sc.Run("key shift\nwait 1");
  EXPECT_EQ(Recorded(sc), before);
}

TEST(Nigate, AFullListDropsTheLeastRecentlyMissed) {
  Scenario sc;
  std::vector<NigateEntry> full;
  // Fills the list to its limit. Row 0 has the oldest miss, and all the others share one later
  // time, so among them only their position can decide which goes.
  for (std::size_t i = 0; i < kNigateMaxRows; ++i)
    full.push_back({"語" + std::to_string(i), "ご", "意味", 1, 0,
                    i == 0 ? "2020-01-01T00:00:00Z" : "2024-05-05T00:00:00Z"});
  WriteFileAtomically((sc.data() / kNigateFileName).string(), FormatNigateList(full));
  const auto round = StartPlay(sc);
  // The skipped round brings two new idioms into a full list, so two rows must leave: 語0 by its
  // date, then 語1 as the first of the equals. 語2 moves to the front and the new pair stands at the
  // end.
  sc.Run("key shift\nwait 1");
  FlushStudyRecord(sc.game());
  const auto list = ReadNigateFile((sc.data() / kNigateFileName).string())->entries;
  ASSERT_EQ(list.size(), kNigateMaxRows);
  EXPECT_EQ(list.front().idiom, "語2") << "the oldest miss and the next oldest row went";
  EXPECT_EQ(list[list.size() - 2].idiom, round[0]);
  EXPECT_EQ(list.back().idiom, round[1]);
}

// A hand edit gone wrong costs the lines it broke, never the list or the
// recording: the rows that parse stay and count on, the broken lines are
// set aside beside the file, byte for byte.
TEST(Nigate, BrokenLinesAreSetAsideAndRecordingGoesOn) {
  Scenario sc;
  const auto round = StartPlay(sc);
  // The first line has a space after its count, and the second has the byte E9 before a tab, which
  // is not valid UTF-8.
  const std::string broken =
      "温故知新\tおんこちしん\t意味\t1 \t0\t\n"
      "caf\xE9\t\t\t1\t0\t\n";
  WriteFileAtomically((sc.data() / kNigateFileName).string(),
                      FormatNigateList({{round[0], "よみ", "意味", 5, 0, "2020-01-01T00:00:00Z"}}) + broken);
  sc.Run("answer wrong\nanswer wrong");
  // The good row keeps its 5 misses and gains one, while the other idiom starts at 1.
  EXPECT_EQ(Recorded(sc), (std::map<std::string, Counts>{{round[0], {6, 0}}, {round[1], {1, 0}}}));
  EXPECT_EQ(ReadFileBounded((sc.data() / "nigate.tsv.bad").string(), 1000), broken);
  EXPECT_EQ(sc.State()["GamePhase"], "Playing");
}

// A fatal stop ends the process without unwinding the game: the results
// still waiting for the writer are written first.
TEST(Nigate, AHaltWritesThePendingResultsFirst) {
  Scenario sc;
  const auto round = StartPlay(sc);
  sc.Run("answer wrong\nanswer wrong");
  EXPECT_THROW(sc.game().platform.errors.Halt("test"), HeadlessHalt);
  // Reads the file directly, because the helper above would flush by itself and hide results the
  // halt had left unwritten.
  const auto list = ReadNigateFile((sc.data() / kNigateFileName).string());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->entries.size(), 2u);
}

}  // namespace
}  // namespace nurariko::scenario
