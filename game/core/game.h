// One running game: its state and the platform it talks to. Every game
// operation takes the Game it works on, so tests can make as many as they like.
#pragma once

#include <cstdint>
#include <memory>

#include "game/core/game_state.h"
#include "game/core/study_result_sink.h"
#include "platform/platform.h"

namespace nurariko {

struct Game {
  explicit Game(Platform& p) : platform(p) {}
  // The platform may outlive the game: it must not keep work that names it.
  ~Game() { platform.errors.BeforeHalt(nullptr); }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  Platform& platform;
  GameState s;
  std::int64_t ticksRun = 0;  // Ticks since start-up (for drivers and tests)
  // Where the answers go (the learning record); none before start-up.
  std::unique_ptr<StudyResultSink> nigate;

  std::uint32_t Now() { return platform.clock.TimeGetTime(); }
  void PlayChannel(int n) { platform.sound.PlayChannel(n); }
};

}  // namespace nurariko
