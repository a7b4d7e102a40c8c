// The game's pacing with no work at all: 25 ms Ticks, a sleep to 3 ms before
// each one and 1 ms sleeps after that. How late these Ticks start is what the
// machine's timer and scheduler allow; the game's own figure is read against it.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/core/tick_stats.h"

int main(int argc, char** argv) {
  const int ticks = argc > 1 ? std::atoi(argv[1]) : 1200;
  SDL_Init(SDL_INIT_TIMER);
  std::vector<int> lateness;
  Uint32 last = SDL_GetTicks();
  while (int(lateness.size()) < ticks) {
    const Uint32 now = SDL_GetTicks();
    if (now - last >= 25) {
      lateness.push_back(int(Sint32(now - (last + 25))));
      last = now;
      const Sint32 remaining = Sint32(last + 25 - SDL_GetTicks());
      if (remaining > 3) SDL_Delay(Uint32(remaining - 3));
      continue;
    }
    SDL_Delay(1);
  }
  std::printf("%s\n", nurariko::TickLatenessSummary(lateness).c_str());
  SDL_Quit();
  return 0;
}
