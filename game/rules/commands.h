// Keyboard and mouse commands.
#pragma once

#include "game/core/game.h"

namespace nurariko {

void FormKeyDown(Game& g, int key);
void FormMouseMove(Game& g, int x, int y);
void FormMouseDown(Game& g, MouseButton button);

}  // namespace nurariko
