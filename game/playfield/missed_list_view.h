// How the list of this game's missed idioms looks: a hint line under the
// result screen's messages, and the list itself, a page of idioms with their
// readings and meanings on a panel over the screen.
#pragma once

#include "game/core/game.h"

namespace nurariko {

// Start-up: the hint line and the panel, which never change.
void PrepareMissedListView(Game& g);
// Renders the texts of the list's current page (when it opens or turns).
void FillMissedListPage(Game& g);
// Queues the hint on the result screens, and the list while it is open.
void DrawMissedList(Game& g);

}  // namespace nurariko
