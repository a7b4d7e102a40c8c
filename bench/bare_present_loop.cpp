// What a minimal SDL game of a 640 x 480 picture does each 25 ms frame, full
// screen on the desktop: new pixels into a streaming texture, the texture
// letterboxed to fit with linear scaling, present. The renderer is chosen as
// the game chooses it (SDL_RENDER_DRIVER still picks). It runs a given number
// of frames and exits, so its CPU can be read against the game's.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kWidth = 640, kHeight = 480;

// A moving pattern, so every frame uploads pixels that differ from the last.
void Paint(std::uint32_t* pixels, int pitchPixels, int frame) {
  for (int y = 0; y < kHeight; ++y) {
    std::uint32_t* row = pixels + std::size_t(y) * std::size_t(pitchPixels);
    const std::uint32_t base = 0xFF000000u | (std::uint32_t((y + frame) & 255) << 8);
    for (int x = 0; x < kWidth; ++x) row[x] = base | std::uint32_t((x + frame) & 255);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 1200;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                        kHeight, SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (!window) {
    std::fprintf(stderr, "SDL_CreateWindow: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
  SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                      SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight)
                                  : nullptr;
  if (!texture) {
    std::fprintf(stderr, "no renderer or texture: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  std::fprintf(stderr, "renderer %s\n", info.name);

  Uint32 last = SDL_GetTicks();
  for (int frame = 0; frame < frames;) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) frame = frames;
    }
    // The game's pacing: a sleep to 3 ms before the frame, 1 ms sleeps after that.
    const Uint32 now = SDL_GetTicks();
    if (now - last < 25) {
      const Uint32 remaining = 25 - (now - last);
      SDL_Delay(remaining > 3 ? remaining - 3 : 1);
      continue;
    }
    last = now;
    ++frame;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
      Paint(static_cast<std::uint32_t*>(pixels), pitch / 4, frame);
      SDL_UnlockTexture(texture);
    }
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    const double scale = std::min(double(outW) / kWidth, double(outH) / kHeight);
    const int w = int(kWidth * scale + 0.5), h = int(kHeight * scale + 0.5);
    const SDL_Rect target{(outW - w) / 2, (outH - h) / 2, w, h};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &target);
    SDL_RenderPresent(renderer);
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
