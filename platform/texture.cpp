/*
 * Keeps pictures as ARGB pixels in memory, in a surface whose sides are rounded up to powers of
 * two while the image occupies its top-left corner. Rows therefore lie surfaceWidth_ pixels apart,
 * not width_. Changes to the pixels raise version_, which together with the id tells a renderer
 * that its device copy is stale. LoadBmp goes through SetTextureSize, so a bitmap replaces the
 * size as well as the pixels.
 */
#include "platform/texture.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace nurariko {
namespace {

// Relaxed order is enough: only the number's uniqueness matters, and no other data is published
// with it.
std::uint64_t NextTextureId() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

// Doubles from 1 until n fits: 300 gives 512, 256 stays 256.
int NextPowerOfTwo(int n) {
  if (n <= 0) return 0;
  int p = 1;
  while (p < n) p <<= 1;
  return p;
}

// The rectangle clipped to [0, w) x [0, h); empty when nothing is left.
Rect ClipTo(const Rect& r, int w, int h) {
  Rect c{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, w), std::min(r.bottom, h)};
  // A rectangle wholly outside has crossed edges by now: 300 to 400 in a width of 256 became 300
  // to 256, and is closed here to zero width.
  if (c.right < c.left) c.right = c.left;
  if (c.bottom < c.top) c.bottom = c.top;
  return c;
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

Texture::Texture() : id_(NextTextureId()) {}

Texture::Texture(const Texture& other)
    : FillColour(other.FillColour),
      width_(other.width_),
      height_(other.height_),
      surfaceWidth_(other.surfaceWidth_),
      surfaceHeight_(other.surfaceHeight_),
      pixels_(other.pixels_),
      version_(other.version_),
      id_(NextTextureId()) {}

Texture& Texture::operator=(const Texture& other) {
  // Self-assignment changes no pixels, so the version stays and no new upload is prompted.
  if (this == &other) return *this;
  FillColour = other.FillColour;
  width_ = other.width_;
  height_ = other.height_;
  surfaceWidth_ = other.surfaceWidth_;
  surfaceHeight_ = other.surfaceHeight_;
  pixels_ = other.pixels_;
  // Our id stays, so the version must move past anything a renderer saw
  // under it, whatever the other texture's count was.
  version_ = std::max(version_, other.version_) + 1;
  return *this;
}

void Texture::SetTextureSize(int w, int h) {
  width_ = std::max(w, 0);
  height_ = std::max(h, 0);
  surfaceWidth_ = NextPowerOfTwo(width_);
  surfaceHeight_ = NextPowerOfTwo(height_);
  // The padding beyond the image gets FillColour too, and old pixels are lost even when the size
  // is unchanged.
  pixels_.assign(std::size_t(surfaceWidth_) * std::size_t(surfaceHeight_), FillColour);
  ++version_;
}

void Texture::FillTextureRect(const Rect& r, Colour argb) {
  const Rect c = ClipTo(r, surfaceWidth_, surfaceHeight_);
  for (int y = c.top; y < c.bottom; ++y) {
    Colour* row = pixels_.data() + std::size_t(y) * surfaceWidth_;
    std::fill(row + c.left, row + c.right, argb);
  }
  ++version_;
}

void Texture::SetColourKey(const Rect& r, Colour key) {
  const Rect c = ClipTo(r, surfaceWidth_, surfaceHeight_);
  // The key's own alpha is ignored: key 0xFF00FF00 matches pixel 0x8000FF00, which becomes
  // 0x0000FF00.
  const Colour keyRgb = key & 0x00FFFFFFu;
  for (int y = c.top; y < c.bottom; ++y) {
    Colour* row = pixels_.data() + std::size_t(y) * surfaceWidth_;
    for (int x = c.left; x < c.right; ++x) {
      const Colour rgb = row[x] & 0x00FFFFFFu;
      // Every pixel's alpha is decided afresh, which is what makes a second
      // key replace the first instead of adding to it.
      row[x] = rgb == keyRgb ? rgb : (rgb | 0xFF000000u);
    }
  }
  ++version_;
}

void Texture::LoadBmp(std::span<const std::byte> bmp) {
  // SDL takes the length as an int, so a larger size would not survive the cast below.
  if (bmp.size() > std::size_t(INT32_MAX)) throw std::runtime_error("bitmap too large");
  SDL_RWops* rw = SDL_RWFromConstMem(bmp.data(), int(bmp.size()));
  if (!rw) throw std::runtime_error(std::string("cannot read bitmap: ") + SDL_GetError());
  // The 1 makes SDL close the stream, even when decoding fails.
  SurfacePtr loaded(SDL_LoadBMP_RW(rw, 1));
  if (!loaded) throw std::runtime_error(std::string("not a readable bitmap: ") + SDL_GetError());
  SurfacePtr argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!argb) throw std::runtime_error(std::string("cannot convert bitmap: ") + SDL_GetError());

  SetTextureSize(argb->w, argb->h);
  if (SDL_LockSurface(argb.get()) != 0) throw std::runtime_error(SDL_GetError());
  // Copied row by row because the strides differ: SDL's pitch counts bytes and may include
  // padding, ours is the power-of-two width.
  for (int y = 0; y < height_; ++y) {
    const auto* src = reinterpret_cast<const Colour*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                      std::size_t(y) * argb->pitch);
    std::copy(src, src + width_, pixels_.data() + std::size_t(y) * surfaceWidth_);
  }
  SDL_UnlockSurface(argb.get());
  ++version_;
}

}  // namespace nurariko
