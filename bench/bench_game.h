// A game in play on the headless platform, the pointer moving and the left
// button turning the shark, as during real play.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/core/game.h"
#include "game/core/main_loop.h"
#include "game/core/startup.h"
#include "platform/headless/headless_platform.h"

namespace nurariko::bench {

class GameInPlay {
 public:
  GameInPlay()
      : userDir_(std::filesystem::temp_directory_path() / ("nurariko-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(userDir_);
    game_ = std::make_unique<Game>(hp_.platform());
    StartupOptions o;
    o.appDir = std::string(NURARIKO_BUILD_DIR) + "/";
    o.dataDir = std::string(NURARIKO_DATA_DIR) + "/";
    o.userDataDir = userDir_.string() + "/";
    o.seed = 5;
    FormCreate(*game_, o);
    for (int i = 0; i < 100; ++i) RunOneTick(*game_);
    hp_.PushEvent(InputEvent{InputEvent::Kind::KeyDown, VK_SHIFT_KEY, 0, 0, MouseButton::Left});
    RunOneTick(*game_);
  }
  ~GameInPlay() {
    game_.reset();  // its writer may still be putting nigate.tsv into the folder
    std::filesystem::remove_all(userDir_);
  }

  // One Tick of play with some input.
  void Tick() {
    ++n_;
    hp_.PushEvent(InputEvent{InputEvent::Kind::MouseMove, 0, 140 + int(n_ % 200), 240, MouseButton::Left});
    hp_.SetButton(0, (n_ / 50) % 2 == 0);
    RunOneTick(*game_);
    hp_.TakeSoundPlays();
  }
  Game& game() { return *game_; }
  HeadlessPlatform& hp() { return hp_; }

 private:
  HeadlessPlatform hp_;
  std::filesystem::path userDir_;
  std::unique_ptr<Game> game_;
  long n_ = 0;
};

// Times each pass of the body and reports the median and the 99th percentile
// in microseconds beside the mean.
template <typename Body>
void TimeEachIteration(benchmark::State& state, Body body) {
  std::vector<double> us;
  us.reserve(100000);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    body();
    const auto t1 = std::chrono::steady_clock::now();
    const double d = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(d);
    us.push_back(d * 1e6);
  }
  std::sort(us.begin(), us.end());
  if (us.empty()) return;
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}

}  // namespace nurariko::bench
