/*
 * Keeps the list's entries, open flag and page in GameState; a key changes flag or page, and the
 * page is refilled whenever the list is still open.
 */
#include "game/rules/missed_list.h"

#include <algorithm>

#include "game/playfield/missed_list_view.h"

namespace nurariko {

void NoteMissedIdiom(GameState& s, std::int32_t index) {
  auto& missed = s.missedList.missed;
  if (std::find(missed.begin(), missed.end(), index) == missed.end()) missed.push_back(index);
}

void StartGameMisses(GameState& s) {
  s.missedList.missed.clear();
  s.missedList.open = false;
  s.missedList.page = 0;
}

bool MissedListOffered(const GameState& s) { return s.phase.GameOverShown || s.phase.GameClearShown; }

std::size_t MissedListPages(const MissedListState& list) {
  const std::size_t per = MissedListState::kPerPage;
  // Rounds up, so one entry beyond a full page adds a page; the minimum of 1 also keeps
  // MissedListKey from taking a remainder by zero.
  return std::max<std::size_t>(1, (list.missed.size() + per - 1) / per);
}

bool MissedListKey(Game& g, int key) {
  auto& list = g.s.missedList;
  if (!MissedListOffered(g.s)) {
    // A list left open must not reappear on the next result screen.
    list.open = false;
    return false;
  }
  if (key == VK_TAB_KEY || (list.open && key == VK_ESCAPE_KEY)) {
    list.open = !list.open;
    list.page = 0;
    if (list.open) FillMissedListPage(g);
    return true;
  }
  if (!list.open) return false;
  const std::size_t pages = MissedListPages(list);
  if (key == VK_NEXT_KEY || key == VK_RIGHT_KEY) {
    list.page = (list.page + 1) % pages;
  } else if (key == VK_PRIOR_KEY || key == VK_LEFT_KEY) {
    // Adding pages first avoids going below zero: page 0 of 3 gives 2.
    list.page = (list.page + pages - 1) % pages;
  } else {
    return false;
  }
  FillMissedListPage(g);
  return true;
}

}  // namespace nurariko
