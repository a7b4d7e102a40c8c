// The game program: a window (full screen unless --window), the game, the loop.
#include <cstdio>
#include <cstring>

#include "common/files.h"
#include "game/core/game.h"
#include "game/core/main_loop.h"
#include "game/core/startup.h"
#include "platform/sdl/sdl_platform.h"

namespace {

void PrintUsage() {
  std::puts(
      "使い方: Nurariko [--window]\n"
      "  --window  ウィンドウで起動します (Alt+Enter / F11 で全画面と切り替え)");
}

}  // namespace

// Options are read before the platform is built, so help and a bad option exit without opening a
// window, with status 0 and 2. The first such argument ends the scan.
int main(int argc, char** argv) {
  nurariko::SdlOptions options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--window") == 0) {
      options.fullscreen = false;
    } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      PrintUsage();
      return 0;
    } else {
      std::fprintf(stderr, "Nurariko: unknown option '%s'\n", argv[i]);
      PrintUsage();
      return 2;
    }
  }
  // The platform must be declared before the game: locals are destroyed in reverse order, and the
  // Game destructor still calls into platform.errors.
  nurariko::SdlPlatform sdl(options);
  nurariko::Game game(sdl.platform());
  nurariko::FormCreate(game, nurariko::StartupOptions{nurariko::AppDir(), "", "", std::nullopt});
  nurariko::RunMainLoop(game);
  return 0;
}
