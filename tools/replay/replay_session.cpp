/*
 * Drives a Game on a headless platform from lines of text. Run reads the lines and adds line
 * numbers to errors; Execute splits a line into words, offers them to ExecuteControlCommand and
 * then tries its own commands. Commands such as key, mouse and press hand input to the platform
 * without running a tick themselves, so a script follows them with wait, which advances the game
 * through Ticks.
 */
#include "tools/replay/replay_session.h"

#include <istream>
#include <map>
#include <ostream>
#include <sstream>

#include "game/core/main_loop.h"
#include "game/core/startup.h"
#include "tools/replay/aiming.h"
#include "tools/replay/control_commands.h"
#include "tools/replay/soak.h"
#include "tools/replay/state_json.h"

namespace nurariko::replay {

namespace {

const std::map<std::string, int>& KeyNames() {
  static const std::map<std::string, int> names = {
      {"esc", VK_ESCAPE_KEY},   {"shift", VK_SHIFT_KEY},   {"ctrl", VK_CONTROL_KEY}, {"z", VK_Z_KEY},
      {"y", VK_Y_KEY},          {"n", VK_N_KEY},           {"space", VK_SPACE_KEY},  {"tab", VK_TAB_KEY},
      {"pageup", VK_PRIOR_KEY}, {"pagedown", VK_NEXT_KEY}, {"left", VK_LEFT_KEY},    {"right", VK_RIGHT_KEY}};
  return names;
}

// Names win, and any other word must be a whole number, so a key without a name can be given by
// its code: "65" gives 65. Names are lower case, so "Esc" matches nothing and throws.
int ParseKey(const std::string& word) {
  const auto it = KeyNames().find(word);
  if (it != KeyNames().end()) return it->second;
  return ParseInt(word, "a key");
}

MouseButton ParseButton(const std::string& word) {
  if (word == "left") return MouseButton::Left;
  if (word == "right") return MouseButton::Right;
  if (word == "middle") return MouseButton::Middle;
  throw ScriptError("unknown button '" + word + "' (left, right or middle)");
}

}  // namespace

int ParseInt(const std::string& word, const char* what) {
  try {
    std::size_t used = 0;
    const int v = std::stoi(word, &used);
    // stoi stops at the first character it cannot use: "12px" gives 12 with used at 2, which
    // differs from the length 4, so the word is refused.
    if (used == word.size()) return v;
  } catch (const std::exception&) {
  }
  // Reached by a partly read word and, through the empty catch, by one that is empty, not a number
  // or too large for an int.
  throw ScriptError(std::string("expected a number for ") + what + ", got '" + word + "'");
}

// Start reads the folder and practice flag from options_ but takes the seed as a parameter, so
// that Restart can pass another one.
Session::Session(const SessionOptions& options) : options_(options) { Start(options.seed); }

// The null test covers a Restart that threw after its reset. hp_ is declared before game_, so the
// platform outlives the Game built on it.
Session::~Session() {
  if (game_) FormDestroy(*game_);
}

void Session::Start(std::uint32_t seed) {
  game_ = std::make_unique<Game>(hp_.platform());
  StartupOptions start;
  // The application folder is taken as the parent of the data folder: "data/" gives "data/../".
  start.appDir = options_.dataDir + "../";
  start.dataDir = options_.dataDir;
  start.userDataDir = options_.dataDir;
  start.seed = seed;
  start.practice = options_.practice;
  FormCreate(*game_, start);
}

// FormDestroy needs the old Game, so it runs before the reset. hp_ and middleDown_ are not rebuilt
// here.
void Session::Restart(std::uint32_t seed) {
  FormDestroy(*game_);
  game_.reset();
  Start(seed);
}

// CloseRequested is tested before each tick, so fewer than n may run; a zero or negative n runs
// none.
void Session::Ticks(int n) {
  for (int i = 0; i < n && !game_->s.phase.CloseRequested; ++i) RunOneTick(*game_);
}

void Session::Button(const std::string& name, bool down) {
  const MouseButton b = ParseButton(name);
  if (b == MouseButton::Middle) {
    // Only the change from up to down pushes an event: a second press without a release between
    // them does nothing, and a release just clears the flag.
    if (down && !middleDown_) hp_.PushEvent(InputEvent{InputEvent::Kind::MouseDown, 0, 0, 0, b});
    middleDown_ = down;
  } else {
    hp_.SetButton(int(b), down);
  }
}

void Session::Run(std::istream& script, std::ostream& out) {
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    ++number;
    try {
      Execute(line, out);
    } catch (const ScriptError& e) {
      // The count starts at 1 and includes blank and comment lines, so it matches what an editor
      // shows.
      throw ScriptError("line " + std::to_string(number) + ": " + e.what());
    }
  }
}

void Session::Execute(const std::string& line, std::ostream& out) {
  std::istringstream words(line);
  std::vector<std::string> w;
  for (std::string word; words >> word;) w.push_back(word);
  // The empty test must come first, since a blank line has no w[0]. Leading spaces are already
  // gone, so an indented '#' also starts a comment.
  if (w.empty() || w[0][0] == '#') return;
  // Control commands go first, so a name handled there hides the same name below.
  if (ExecuteControlCommand(*this, w)) return;
  const std::string& cmd = w[0];
  auto need = [&](std::size_t n) {
    // w also holds the command itself, hence n + 1; extra words are refused as well as missing
    // ones.
    if (w.size() != n + 1) throw ScriptError("'" + cmd + "' takes " + std::to_string(n) + " argument(s)");
  };

  if (cmd == "wait") {
    need(1);
    Ticks(ParseInt(w[1], "wait"));
  } else if (cmd == "key") {
    need(1);
    hp_.PushEvent(InputEvent{InputEvent::Kind::KeyDown, ParseKey(w[1]), 0, 0, MouseButton::Left});
  } else if (cmd == "mouse") {
    need(2);
    hp_.PushEvent(InputEvent{InputEvent::Kind::MouseMove, 0, ParseInt(w[1], "x"), ParseInt(w[2], "y"),
                             MouseButton::Left});
  } else if (cmd == "press" || cmd == "release") {
    need(1);
    Button(w[1], cmd == "press");
  } else if (cmd == "click") {
    need(1);
    Button(w[1], true);
    Button(w[1], false);
  } else if (cmd == "state") {
    need(0);
    out << StateJson(*game_, hp_).dump() << std::endl;  // a driving program waits for it
  } else if (cmd == "catalogue") {
    need(0);
    WriteCatalogue(*game_, out);
  } else if (cmd == "shot") {
    need(1);
    if (!hp_.platform().display.SaveScreenshot(w[1])) throw ScriptError("cannot write '" + w[1] + "'");
  } else if (cmd == "aim") {
    need(1);
    Aim(*this, ParseInt(w[1], "ball"));
  } else if (cmd == "fire") {
    need(0);
    // Pushes the same event as "key space".
    hp_.PushEvent(InputEvent{InputEvent::Kind::KeyDown, VK_SPACE_KEY, 0, 0, MouseButton::Left});
  } else if (cmd == "capture") {
    if (w.size() != 2 && w.size() != 3)
      throw ScriptError("'capture' takes a ball and an optional tick limit");
    // "capture 3" is the same as "capture 3 400".
    Capture(*this, ParseInt(w[1], "ball"), w.size() == 3 ? ParseInt(w[2], "ticks") : 400);
  } else if (cmd == "answer") {
    need(1);
    if (w[1] != "right" && w[1] != "wrong") throw ScriptError("'answer' takes right or wrong");
    Answer(*this, w[1] == "right");
  } else if (cmd == "random") {
    need(2);
    RunSoak(*this, ParseInt(w[1], "ticks"), std::uint32_t(ParseInt(w[2], "seed")));
  } else {
    throw ScriptError("unknown command '" + cmd + "'");
  }
}

}  // namespace nurariko::replay
