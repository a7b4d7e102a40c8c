// The Tick with its frame drawn by SDL's software renderer into a 640 x 480
// surface, beside a bare SDL loop drawing the same sprites.
#include <SDL.h>

#include <vector>

#include "bench/bench_game.h"
#include "platform/render/offscreen_frame.h"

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
void BM_BareSdlLoop(benchmark::State& state) {
  GameInPlay play;
  for (int i = 0; i < 50; ++i) play.Tick();
  const std::vector<OverlayQuad> quads = play.hp().LastFrame();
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
BENCHMARK(BM_BareSdlLoop)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nurariko::bench
