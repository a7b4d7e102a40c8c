// A game started for real on the headless platform: the built data folder
// for pictures and sounds, a fresh temporary folder for the player's files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "game/core/game.h"
#include "game/core/main_loop.h"
#include "game/core/startup.h"
#include "platform/headless/headless_platform.h"
#include "tests/common/temp_folder.h"

namespace nurariko::testing {

inline std::filesystem::path MakeTempDir(const std::string& tag) { return MakeUniqueTempDir(tag); }

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class StartedGame {
 public:
  // `prepare` may put files (record1.dat, settei.ini, ...) into the user folder
  // before start-up reads them.
  explicit StartedGame(const std::function<void(const std::filesystem::path&)>& prepare = {},
                       std::uint32_t seed = 1)
      : userDir_(MakeTempDir("user")) {
    if (prepare) prepare(userDir_);
    game_ = std::make_unique<Game>(hp_.platform());
    StartupOptions options;
    options.appDir = std::string(NURARIKO_BUILD_DIR) + "/";
    options.dataDir = std::string(NURARIKO_DATA_DIR) + "/";
    options.userDataDir = userDir_.string() + "/";
    options.seed = seed;
    FormCreate(*game_, options);
  }
  ~StartedGame() {
    // The game's writer may still be putting nigate.tsv into the folder.
    game_.reset();
    std::filesystem::remove_all(userDir_);
  }

  Game& g() { return *game_; }
  GameState& s() { return game_->s; }
  HeadlessPlatform& hp() { return hp_; }
  const std::filesystem::path& userDir() const { return userDir_; }

  void Ticks(int n) {
    for (int i = 0; i < n && !s().phase.CloseRequested; ++i) RunOneTick(*game_);
  }
  // The event waits for the next Tick's message-processing point.
  void Key(int vk) { hp_.PushEvent(InputEvent{InputEvent::Kind::KeyDown, vk, 0, 0, MouseButton::Left}); }
  void KeyNow(int vk) {
    Key(vk);
    Ticks(1);
  }
  void Mouse(int x, int y) {
    hp_.PushEvent(InputEvent{InputEvent::Kind::MouseMove, 0, x, y, MouseButton::Left});
  }
  // Title screen through to the ready prompt (no saved game).
  void ToReadyPrompt() { Ticks(100); }
  // Start play from the ready prompt.
  void StartPlay() { KeyNow(VK_SHIFT_KEY); }

 private:
  HeadlessPlatform hp_;
  std::filesystem::path userDir_;
  std::unique_ptr<Game> game_;
};

}  // namespace nurariko::testing
