// The Tick with its frame drawn by SDL's software renderer into a 640 x 480
// surface, beside a bare SDL loop drawing the same sprites.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "bench/bench_game.h"
#include "game/playfield/draw_helpers.h"
#include "game/playfield/frame.h"
#include "platform/render/offscreen_frame.h"
#include "platform/render/sharp_scale.h"
#include "tests/game/busiest_screen.h"

namespace nurariko::bench {
namespace {

void BM_TickDrawn(benchmark::State& state) {
  GameInPlay play;
  OffscreenFrame frame;
  for (int i = 0; i < 50; ++i) play.Tick();
  TimeEachIteration(state, [&] {
    play.Tick();
    frame.Draw(play.hp().LastFrame());
  });
  state.counters["sprites"] = double(play.hp().LastFrame().size());
}
BENCHMARK(BM_TickDrawn)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

// The yardstick: the sprites of a game frame as plain SDL textures, uploaded
// once, copied with colour and alpha modulation each frame.
void BareSdlLoop(benchmark::State& state, const std::vector<OverlayQuad>& quads) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  std::vector<SDL_Texture*> textures;
  for (const OverlayQuad& q : quads) {
    const Texture& t = *q.texture;
    SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                         t.SurfaceWidth(), t.SurfaceHeight());
    SDL_UpdateTexture(tex, nullptr, t.Pixels(), t.SurfaceWidth() * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
    textures.push_back(tex);
  }
  TimeEachIteration(state, [&] {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (std::size_t i = 0; i < quads.size(); ++i) {
      const OverlayQuad& q = quads[i];
      const Colour c = q.vertices[0].colour;
      SDL_SetTextureColorMod(textures[i], (c >> 16) & 255, (c >> 8) & 255, c & 255);
      SDL_SetTextureAlphaMod(textures[i], c >> 24);
      const SDL_Rect src{0, 0, q.texture->Width(), q.texture->Height()};
      const SDL_FRect dst{q.originX, q.originY, float(q.texture->Width()), float(q.texture->Height())};
      SDL_RenderCopyF(renderer, textures[i], &src, &dst);
    }
    SDL_RenderFlush(renderer);
  });
  state.counters["sprites"] = double(quads.size());
  for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

void BM_BareSdlLoop(benchmark::State& state) {
  GameInPlay play;
  for (int i = 0; i < 50; ++i) play.Tick();
  BareSdlLoop(state, play.hp().LastFrame());
}
BENCHMARK(BM_BareSdlLoop)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

// The busiest screen, with its six meaning lines drawn in the game's font.
void MakeBusiest(GameInPlay& play) {
  testing::PutBusiestScreen(play.game());
  DisplayObjects& d = play.game().s.display;
  for (std::size_t line = 0; line < 6; ++line)
    SetTextTexture(play.game(), *d.MeaningText[line], play.game().s.question.MeaningLine[line],
                   *d.SmallTextWriter);
}

std::vector<OverlayQuad> ComposeBusiest(GameInPlay& play) {
  Scene& scene = play.game().s.display.scene;
  ComposeFrame(play.game());
  std::vector<OverlayQuad> quads;
  for (std::size_t i = 0; i < scene.Count(); ++i) quads.push_back(scene.Quad(i));
  scene.Empty();
  return quads;
}

void BM_BusiestFrameDrawn(benchmark::State& state) {
  GameInPlay play;
  for (int i = 0; i < 50; ++i) play.Tick();
  MakeBusiest(play);
  OffscreenFrame frame;
  std::size_t sprites = 0;
  TimeEachIteration(state, [&] {
    const std::vector<OverlayQuad> quads = ComposeBusiest(play);
    frame.Draw(quads);
    sprites = quads.size();
  });
  state.counters["sprites"] = double(sprites);
}
BENCHMARK(BM_BusiestFrameDrawn)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_BareSdlLoopBusiest(benchmark::State& state) {
  GameInPlay play;
  for (int i = 0; i < 50; ++i) play.Tick();
  MakeBusiest(play);
  BareSdlLoop(state, ComposeBusiest(play));
}
BENCHMARK(BM_BareSdlLoopBusiest)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

// A game frame composed in memory and scaled sharply to the picture's place
// on a 1920 x 1080 screen (2x, then smoothed to 1440 x 1080), as the display
// does each frame where the renderer rasterises on the CPU.
void BM_FrameScaledSharply(benchmark::State& state) {
  GameInPlay play;
  for (int i = 0; i < 50; ++i) play.Tick();
  OffscreenFrame frame;
  frame.Draw(play.hp().LastFrame());
  const PixelRows composed = frame.Finish();
  const int w = int(state.range(0)), h = int(state.range(1));
  SharpScaler scaler;
  scaler.SetSizes(composed.width, composed.height, w, h, int(state.range(2)));
  std::vector<std::uint32_t> out(std::size_t(w) * std::size_t(h));
  TimeEachIteration(state, [&] { scaler.Scale(composed, out.data(), std::size_t(w) * 4); });
  benchmark::DoNotOptimize(out.data());
}
BENCHMARK(BM_FrameScaledSharply)
    ->Args({1440, 1080, 2})
    ->UseManualTime()
    ->Iterations(500)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nurariko::bench
