// The replay driver's `answer` gives the row it was asked for, every time:
// checks outside the suite play whole evenings with it.
#include <gtest/gtest.h>

#include "tests/scenarios/scenario_support.h"

namespace nurariko::scenario {
namespace {

TEST(ReplayAnswer, ManyRoundsOnManySeedsNeverAbortAndGiveTheAskedRow) {
  for (std::uint32_t seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(seed);
    Scenario sc(seed);
    sc.Run("wait 100\nkey shift\nwait 1");
    for (int round = 0; round < 20; ++round) {
      const bool right = (round + int(seed)) % 3 != 0;
      ASSERT_NO_THROW(sc.Run(right ? "answer right\nanswer wrong" : "answer wrong\nanswer right"));
      const auto state = sc.State();
      EXPECT_EQ(state["RowResult"][0], right ? 1 : 2) << round;
      EXPECT_EQ(state["RowResult"][1], right ? 2 : 1) << round;
      sc.Run("key shift\nwait 1");
    }
  }
}

}  // namespace
}  // namespace nurariko::scenario
