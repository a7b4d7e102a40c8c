/*
 * Draws quads into a 640 x 480 surface in memory and hands the picture out as a copy of its
 * pixels, a view of its rows or a PNG file. Each way out flushes the renderer first, because
 * queued drawing reaches the surface only then. Surface, renderer and scene are built in that
 * order, each on the one before, and torn down in reverse.
 */
#include "platform/render/offscreen_frame.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <stdexcept>

#include "platform/render/scene_renderer.h"

namespace nurariko {

struct OffscreenFrame::Impl {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SceneRenderer> scene;

  ~Impl() {
    scene.reset();  // its textures belong to the renderer
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }

  void Draw(std::span<const OverlayQuad> quads) {
    scene->Clear(quads);
    scene->Draw(quads);
    SDL_RenderFlush(renderer);
  }
};

// If a step throws, impl_ is already built, so its destructor still runs and frees what was made;
// that is why it checks for null.
OffscreenFrame::OffscreenFrame() : impl_(std::make_unique<Impl>()) {
  impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!impl_->surface)
    throw std::runtime_error(std::string("cannot make the frame surface: ") + SDL_GetError());
  impl_->renderer = SDL_CreateSoftwareRenderer(impl_->surface);
  if (!impl_->renderer)
    throw std::runtime_error(std::string("cannot make the frame renderer: ") + SDL_GetError());
  impl_->scene = std::make_unique<SceneRenderer>(impl_->renderer);
}

// Defined here because destroying impl_ needs the complete Impl, which the header only declares.
OffscreenFrame::~OffscreenFrame() = default;

void OffscreenFrame::Draw(std::span<const OverlayQuad> quads) { impl_->Draw(quads); }

SceneRenderer& OffscreenFrame::Scene() { return *impl_->scene; }

PixelRows OffscreenFrame::Finish() {
  // The software renderer queues its drawing until flushed.
  SDL_RenderFlush(impl_->renderer);
  const SDL_Surface* s = impl_->surface;
  // Hands out a view, not a copy: the rows stay in the surface, and the pitch is their distance in
  // bytes.
  return PixelRows{static_cast<const std::uint32_t*>(s->pixels), std::size_t(s->pitch), kWidth, kHeight};
}

std::vector<Colour> OffscreenFrame::Render(std::span<const OverlayQuad> quads) {
  impl_->Draw(quads);
  SDL_Surface* s = impl_->surface;
  std::vector<Colour> pixels(std::size_t(kWidth) * kHeight);
  SDL_LockSurface(s);
  for (int y = 0; y < kHeight; ++y) {
    // Rows are found by the surface's pitch, which may exceed the visible width, while the result
    // is packed without gaps.
    const auto* row = reinterpret_cast<const Colour*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                      std::size_t(y) * s->pitch);
    std::copy(row, row + kWidth, pixels.begin() + std::ptrdiff_t(y) * kWidth);
  }
  SDL_UnlockSurface(s);
  return pixels;
}

bool OffscreenFrame::SavePng(std::span<const OverlayQuad> quads, const std::string& path) {
  impl_->Draw(quads);
  // Written beside the target and renamed over it, so a reader never sees
  // half a picture.
  const std::string temporary = path + ".part";
  // A failure here leaves a picture already at path untouched and removes the partial one.
  if (IMG_SavePNG(impl_->surface, temporary.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace nurariko
