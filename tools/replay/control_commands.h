// The replay commands for held keys and game controllers: `hold KEY`,
// `release KEY`, `pad press BUTTON`, `pad release BUTTON`, `pad axis AXIS
// VALUE`, `pad unplug` (controller 0; `pad 1 press a` names another). They
// go through the same control mapper as the real keyboard and controllers.
#pragma once

#include <string>
#include <vector>

namespace nurariko::replay {

class Session;

// Runs the command when it is one of these; false when it is not (so
// `release left|right|middle` stays the mouse's).
bool ExecuteControlCommand(Session& session, const std::vector<std::string>& words);

}  // namespace nurariko::replay
