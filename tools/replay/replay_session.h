// Runs the real game on the headless platform from a script of commands, one
// a line: waits, keys, pointer and buttons, aimed shots, state dumps and
// screenshots. The driver never writes outside its data folder.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/game.h"
#include "platform/headless/headless_platform.h"

namespace nurariko::replay {

// A command the driver cannot run; the message names the line.
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct SessionOptions {
  std::string dataDir;  // pictures, sounds and the player's files (trailing '/')
  std::uint32_t seed = 1;
  bool practice = false;  // a practice game (the weak idioms of nigate.tsv)
};

// The whole word as a decimal number; ScriptError naming `what` otherwise.
int ParseInt(const std::string& word, const char* what);

class Session {
 public:
  explicit Session(const SessionOptions& options);
  ~Session();

  // Runs every command of the script; output of `state` and `catalogue` goes to out.
  void Run(std::istream& script, std::ostream& out);
  // One command line (blank lines and lines starting with '#' do nothing).
  void Execute(const std::string& line, std::ostream& out);

  Game& game() { return *game_; }
  HeadlessPlatform& platform() { return hp_; }
  void Ticks(int n);
  // Shuts the current game down and starts a fresh one from the same folder.
  void Restart(std::uint32_t seed);

 private:
  void Button(const std::string& name, bool down);
  void Start(std::uint32_t seed);
  SessionOptions options_;
  HeadlessPlatform hp_;
  std::unique_ptr<Game> game_;
  bool middleDown_ = false;
};

}  // namespace nurariko::replay
