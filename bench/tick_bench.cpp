#include "bench/bench_game.h"

namespace nurariko::bench {
namespace {

// Input, playfield, the shark's frame reloaded from the archive and the frame
// composed into the sprite queue: everything but drawing pixels.
void BM_TickWithoutDrawing(benchmark::State& state) {
  GameInPlay play;
  for (int i = 0; i < 50; ++i) play.Tick();
  TimeEachIteration(state, [&] { play.Tick(); });
  state.counters["sprites"] = double(play.hp().LastFrame().size());
}
BENCHMARK(BM_TickWithoutDrawing)->UseManualTime()->Iterations(4000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nurariko::bench
