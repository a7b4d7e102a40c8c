/*
 * Turns the words of a replay command into held keys and controller input on the session's
 * headless platform. ExecuteControlCommand claims a command by its first word, sends pad commands
 * to Pad and looks up keys with KeyName. It returns false for what it leaves to the caller, while
 * a claimed command with the wrong words throws ScriptError.
 */
#include "tools/replay/control_commands.h"

#include <cctype>

#include "common/ascii_case.h"
#include "tools/replay/replay_session.h"

namespace nurariko::replay {
namespace {

bool IsMouseButton(const std::string& word) { return word == "left" || word == "right" || word == "middle"; }

// Key names as the settings file writes them, in any letter case.
std::string KeyName(const std::string& word) {
  for (const BindableKey& key : BindableKeys())
    if (EqualNoCase(key.name, word)) return key.name;
  throw ScriptError("unknown key '" + word + "' (a name such as shift, space, leftarrow, a, kp8)");
}

// Takes the words by value because a controller number is cut out of them: "pad 1 press a" becomes
// "pad press a" with pad set to 1, so the word counts below fit both forms.
void Pad(Session& session, std::vector<std::string> w) {
  int pad = 0;
  if (w.size() > 1 && std::isdigit(static_cast<unsigned char>(w[1][0]))) {
    pad = ParseInt(w[1], "a controller");
    w.erase(w.begin() + 1);
  }
  HeadlessPlatform& hp = session.platform();
  const std::string verb = w.size() > 1 ? w[1] : "";
  if ((verb == "press" || verb == "release") && w.size() == 3) {
    if (!hp.PadButton(pad, w[2], verb == "press"))
      throw ScriptError("unknown controller button '" + w[2] +
                        "' (a, b, x, y, start, back, leftshoulder, ...)");
  } else if (verb == "axis" && w.size() == 4) {
    if (!hp.PadAxis(pad, w[2], ParseInt(w[3], "an axis value")))
      throw ScriptError("unknown controller axis '" + w[2] +
                        "' (leftx, lefty, rightx, righty, lefttrigger, righttrigger)");
  } else if (verb == "unplug" && w.size() == 2) {
    hp.PadRemoved(pad);
  } else {
    throw ScriptError("'pad' takes press BUTTON, release BUTTON, axis AXIS VALUE or unplug");
  }
}

}  // namespace

// The words must not be empty, since the first is read unchecked.
bool ExecuteControlCommand(Session& session, const std::vector<std::string>& w) {
  const std::string& cmd = w[0];
  if (cmd == "pad") {
    Pad(session, w);
    return true;
  }
  // A release of a mouse button, or one without exactly one word after it, falls through to false,
  // so the count check below can fail for hold alone.
  if (cmd == "hold" || (cmd == "release" && w.size() == 2 && !IsMouseButton(w[1]))) {
    if (w.size() != 2) throw ScriptError("'" + cmd + "' takes a key");
    session.platform().HoldKey(KeyName(w[1]), cmd == "hold");
    return true;
  }
  return false;
}

}  // namespace nurariko::replay
