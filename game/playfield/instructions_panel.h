// The 操作方法 panels name the keys and buttons the player has bound: when
// they differ from the defaults the generated pictures show, the rows are
// drawn again over the pictures (once, at start-up).
#pragma once

#include "common/control_bindings.h"
#include "game/core/game.h"

namespace nurariko {

void LabelInstructionPanels(Game& g, const ControlBindings& bindings);

}  // namespace nurariko
