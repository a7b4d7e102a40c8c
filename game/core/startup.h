// Start-up of the game window: every object, texture, sound and table the run
// needs, prepared once in a fixed order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/core/game.h"

namespace nurariko {

struct StartupOptions {
  std::string appDir;                 // folder of the program (trailing '/')
  std::string dataDir;                // pictures, sounds, music; empty: ShippedDataDir(appDir)
  std::string userDataDir;            // player's files; empty: UserDataDir(appDir)
  std::optional<std::uint32_t> seed;  // random seed; default: from the clock
  bool practice = false;              // rounds ask what the learning record says is due; no record file
};

// FormCreate. A picture that cannot be read halts through the platform's error report.
void FormCreate(Game& g, const StartupOptions& options);

// The record, settings, tuika and questions files live here.
std::string UserFile(const Game& g, const char* name);
// Pictures, sounds and music live here.
std::string DataFile(const Game& g, const char* name);

}  // namespace nurariko
