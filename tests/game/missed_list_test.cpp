// The result screens' list of the idioms missed in this game, driven through
// the game's own tick loop and keys.
#include "game/rules/missed_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/encoding.h"
#include "game/core/main_loop.h"
#include "game/playfield/playfield.h"
#include "tests/game/round_helpers.h"

namespace nurariko {
namespace {

using testing::CapturePositions;
using testing::SetCountdownUsed;
using testing::ShowsLarge;
using testing::ShowsSmall;
using testing::StartedGame;
using testing::StartPlaying;

// Both rows spelled in the wrong order: both idioms of the round are missed.
std::vector<std::int32_t> MissBothIdioms(StartedGame& game) {
  CapturePositions(game.g(), {1, 0, 2, 3});
  CapturePositions(game.g(), {5, 4, 6, 7});
  const auto& round = game.s().question.RoundIdioms;
  return {round[0].Index, round[1].Index};
}

// The countdown runs out: the round's idioms are missed, the shark blows up
// and its blast flies off until the game-over screen.
std::vector<std::int32_t> TimeOutToGameOver(StartedGame& game) {
  const auto& round = game.s().question.RoundIdioms;
  const std::vector<std::int32_t> idioms{round[0].Index, round[1].Index};
  SetCountdownUsed(game, 60000);
  for (int i = 0; i < 3000 && !game.s().phase.GameOverShown; ++i) game.Ticks(1);
  EXPECT_EQ(CurrentPhase(game.s()), GamePhase::GameOver);
  return idioms;
}

bool Queued(StartedGame& game, const Texture& t) {
  const auto& frame = game.hp().LastFrame();
  return std::any_of(frame.begin(), frame.end(), [&](const OverlayQuad& q) { return q.texture == &t; });
}

TEST(MissedList, GameOverListsThisGamesMissesAndTabEscKeepTheScreen) {
  StartedGame game;
  StartPlaying(game);
  std::vector<std::int32_t> missed = MissBothIdioms(game);
  game.KeyNow(VK_SHIFT_KEY);  // the next round
  const auto timedOut = TimeOutToGameOver(game);
  missed.insert(missed.end(), timedOut.begin(), timedOut.end());
  auto& list = game.s().missedList;
  EXPECT_EQ(list.missed, missed);

  // The hint stands below the messages; the list is closed.
  game.Ticks(1);
  EXPECT_TRUE(Queued(game, list.hint));
  EXPECT_FALSE(Queued(game, list.panel));
  const std::string line1 = game.s().phase.MessageLine1, line2 = game.s().phase.MessageLine2;

  game.KeyNow(VK_TAB_KEY);
  ASSERT_TRUE(list.open);
  EXPECT_TRUE(Queued(game, list.panel));
  EXPECT_FALSE(Queued(game, list.hint));
  EXPECT_EQ(list.entriesShown, 4u);
  const auto& c = game.s().catalogue;
  EXPECT_TRUE(ShowsLarge(game, list.heading, "このゲームで間違えた四字熟語　4語"));
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_TRUE(ShowsLarge(game, list.idiom[k], Utf16ToUtf8(c.Jukugo(missed[k])))) << k;
    EXPECT_TRUE(ShowsSmall(game, list.reading[k], Utf16ToUtf8(c.Yomi(missed[k])))) << k;
    EXPECT_TRUE(Queued(game, list.meaning[k][0])) << k;
  }

  // Esc closes the list, not the game; a second Esc ends the game as always.
  game.KeyNow(VK_ESCAPE_KEY);
  EXPECT_FALSE(list.open);
  EXPECT_FALSE(game.s().phase.CloseRequested);
  EXPECT_EQ(CurrentPhase(game.s()), GamePhase::GameOver);
  EXPECT_EQ(game.s().phase.MessageLine1, line1);
  EXPECT_EQ(game.s().phase.MessageLine2, line2);
  game.KeyNow(VK_TAB_KEY);
  game.KeyNow(VK_TAB_KEY);
  EXPECT_FALSE(list.open);
  game.KeyNow(VK_ESCAPE_KEY);
  EXPECT_TRUE(game.s().phase.CloseRequested);
}

TEST(MissedList, ARetriedStageAndStageTwoKeepTheGamesMisses) {
  StartedGame game;
  StartPlaying(game);
  const auto first = TimeOutToGameOver(game);
  game.KeyNow(VK_TAB_KEY);
  ASSERT_TRUE(game.s().missedList.open);
  // Shift goes on as the game-over screen has it, the list open or not.
  game.KeyNow(VK_SHIFT_KEY);
  EXPECT_EQ(CurrentPhase(game.s()), GamePhase::Playing);
  EXPECT_FALSE(game.s().missedList.open);
  EXPECT_FALSE(Queued(game, game.s().missedList.hint));

  // Tab in play is no key of the game's.
  auto missed = MissBothIdioms(game);
  missed.insert(missed.begin(), first.begin(), first.end());
  game.KeyNow(VK_TAB_KEY);
  EXPECT_FALSE(game.s().missedList.open);
  game.s().score.CorrectCount = 29;
  game.KeyNow(VK_SHIFT_KEY);
  testing::CaptureIdiom(game.g(), 0);
  ASSERT_EQ(CurrentPhase(game.s()), GamePhase::StageClear);
  game.KeyNow(VK_SHIFT_KEY);  // on to stage 2: the same game
  EXPECT_EQ(game.s().missedList.missed, missed);
}

TEST(MissedList, PagesTurnBothWaysAndAnEmptyListSaysWhatWillAppear) {
  StartedGame game;
  StartPlaying(game);
  game.s().score.Stage = 2;
  game.s().score.CorrectCount = 29;
  testing::CaptureIdiom(game.g(), 0);
  ASSERT_EQ(CurrentPhase(game.s()), GamePhase::GameClear);
  auto& list = game.s().missedList;

  game.KeyNow(VK_TAB_KEY);
  EXPECT_EQ(list.entriesShown, 0u);
  EXPECT_TRUE(ShowsLarge(game, list.heading, "このゲームで間違えた四字熟語はありません"));
  EXPECT_TRUE(Queued(game, list.footer));
  game.KeyNow(VK_TAB_KEY);

  for (std::int32_t i = 0; i < 12; ++i) NoteMissedIdiom(game.s(), 20 + i);
  NoteMissedIdiom(game.s(), 20);  // missed again: listed once
  EXPECT_EQ(list.missed.size(), 12u);
  EXPECT_EQ(MissedListPages(list), 3u);
  game.KeyNow(VK_TAB_KEY);
  struct Turn {
    int key;
    std::size_t page, shown;
    std::int32_t first;
  };
  const Turn turns[] = {{VK_RIGHT_KEY, 1, 5, 25},
                        {VK_NEXT_KEY, 2, 2, 30},
                        {VK_RIGHT_KEY, 0, 5, 20},
                        {VK_LEFT_KEY, 2, 2, 30},
                        {VK_PRIOR_KEY, 1, 5, 25}};
  const auto& c = game.s().catalogue;
  for (const Turn& t : turns) {
    game.KeyNow(t.key);
    EXPECT_EQ(list.page, t.page);
    EXPECT_EQ(list.entriesShown, t.shown);
    EXPECT_TRUE(ShowsLarge(game, list.idiom[0], Utf16ToUtf8(c.Jukugo(t.first)))) << t.page;
  }
  EXPECT_TRUE(ShowsSmall(game, list.footer, "2/3ページ　←→キー・・・ページ送り　Tab・Escキー・・・閉じる"));
  // Shift starts the new game from the open list.
  game.KeyNow(VK_SHIFT_KEY);
  EXPECT_EQ(CurrentPhase(game.s()), GamePhase::Playing);
  EXPECT_TRUE(list.missed.empty());
}

}  // namespace
}  // namespace nurariko
