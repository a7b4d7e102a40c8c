// The game program: a window (full screen unless --window), the game, the loop.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <future>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/files.h"
#include "common/profile_file.h"
#include "common/program_icon.h"
#include "common/usage.h"
#include "common/window_settings.h"
#include "game/core/game.h"
#include "game/core/main_loop.h"
#include "game/core/startup.h"
#include "game/core/tick_stats.h"
#include "game/rules/commands.h"
#include "platform/sdl/sdl_platform.h"

namespace {

void PrintGameUsage(const char* argv0) {
  nurariko::PrintUsage(
      argv0, "[--window] [--practice] [--frames N] [--tick-stats] [--play] [--skip N] [-h | --help]",
      "  --window        ウィンドウで起動します (Alt+Enter / F11 で全画面と切り替え。\n"
      "                  ウィンドウの大きさと全画面かどうかは次の起動に引き継がれます)\n"
      "  --practice      練習モード：復習の時期が来た四字熟語、次に新しい四字熟語から出題します。\n"
      "                  最高得点とゲームの保存はありません\n"
      "  --frames N      N Tick で終了します (計測用)\n"
      "  --tick-stats    終了時に Tick の開始の遅れを表示します (計測用)\n"
      "  --play          準備ができたら Shift を押したものとしてプレイを始めます (計測用)\n"
      "  --skip N        プレイ中 N Tick ごとに Shift で問題を飛ばします (計測用)\n"
      "  -h, --help      この説明を表示します");
}

struct Options {
  nurariko::SdlOptions sdl;
  bool windowAsked = false;  // --window: a window whatever the last run had
  long frames = -1;
  bool tickStats = false;
  bool practice = false;
  bool play = false;   // press Shift for the player as soon as the game asks
  long skipEvery = 0;  // during play, skip the round every so many Ticks
};

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--window") {
      o.windowAsked = true;
    } else if (arg == "--practice") {
      o.practice = true;
    } else if (arg == "--frames" && i + 1 < argc) {
      o.frames = std::strtol(argv[++i], nullptr, 10);
    } else if (arg == "--tick-stats") {
      o.tickStats = true;
    } else if (arg == "--play") {
      o.play = true;
    } else if (arg == "--skip" && i + 1 < argc) {
      o.skipEvery = std::strtol(argv[++i], nullptr, 10);
    } else {
      std::fprintf(stderr, "Nurariko: unknown option '%s'\n", arg.c_str());
      return false;
    }
  }
  return true;
}

// The window as the last run left it; --window asks for a window this time.
void ApplyRememberedWindow(Options& o, const std::string& settingsFile) {
  o.sdl.window = nurariko::ReadWindowPlacement(nurariko::ProfileFile(settingsFile));
  o.sdl.fullscreen = o.sdl.window.fullscreen && !o.windowAsked;
}

// Remembers the window for the next run, when it changed. The settings file
// is shared with the settings program: the write waits for its lock on a
// thread of its own, and the game does not wait more than a moment for it.
void RememberWindow(const nurariko::WindowPlacement& now, const Options& o, const std::string& settingsFile) {
  nurariko::WindowPlacement before = o.sdl.window;
  before.fullscreen = o.sdl.fullscreen;
  if (now == before) return;
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  std::thread([now, settingsFile, done] {
    try {
      nurariko::ProfileFile file(settingsFile);
      nurariko::WriteWindowPlacement(file, now);
    } catch (const std::exception& e) {
      std::cerr << e.what() << '\n';
    }
    done->set_value();
  }).detach();
  if (finished.wait_for(std::chrono::seconds(2)) != std::future_status::ready)
    std::cerr << "Nurariko: the window's size was not remembered (the settings file is busy)\n";
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (nurariko::HelpAsked(argc, argv)) {
    PrintGameUsage(argv[0]);
    return 0;
  }
  if (!ParseOptions(argc, argv, options)) {
    PrintGameUsage(argv[0]);
    return 2;
  }
  options.sdl.iconFile = nurariko::LargestProgramIcon(nurariko::AppDir(), "nurariko").value_or("");
  const std::string userData = nurariko::UserDataDir(nurariko::AppDir());
  const std::string settingsFile = nurariko::SettingsFilePath(userData);
  ApplyRememberedWindow(options, settingsFile);
  options.sdl.controllerMappings = userData + "gamecontrollerdb.txt";
  nurariko::SdlPlatform sdl(options.sdl);
  nurariko::Game game(sdl.platform());
  nurariko::StartupOptions start{nurariko::AppDir(), "", "", std::nullopt};
  start.practice = options.practice;
  nurariko::FormCreate(game, start);

  if (options.frames < 0 && !options.tickStats && !options.play && options.skipEvery <= 0) {
    nurariko::RunMainLoop(game);
    RememberWindow(sdl.Placement(), options, settingsFile);
    return 0;
  }
  std::vector<int> lateness;
  while (!game.s.phase.CloseRequested && (options.frames < 0 || game.ticksRun < options.frames)) {
    const std::uint32_t due = game.s.phase.LastTickTime + nurariko::kTickPeriod;
    nurariko::RunOneTick(game);
    if (options.play && game.s.phase.PromptShown && !game.s.phase.PlayActive)
      nurariko::FormKeyDown(game, nurariko::VK_SHIFT_KEY);
    // Each skip records the round's idioms, so the learning record's writer runs during play.
    if (options.skipEvery > 0 && game.s.phase.PlayActive && game.ticksRun % options.skipEvery == 0)
      nurariko::FormKeyDown(game, nurariko::VK_SHIFT_KEY);
    // Every Tick but the first counts, the title's music set-up included.
    if (game.ticksRun > 1) lateness.push_back(int(std::int32_t(game.s.phase.LastTickTime - due)));
  }
  nurariko::FormClose(game);
  nurariko::FormDestroy(game);
  if (options.tickStats && !lateness.empty())
    std::fprintf(stderr, "%s\n", nurariko::TickLatenessSummary(lateness).c_str());
  return 0;
}
