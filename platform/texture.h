// A picture the game draws: ARGB pixels kept in memory. The renderer uploads
// them to the device when `Version()` has changed since its last upload, so
// the game can refill a texture in place at any time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace nurariko {

using Colour = std::uint32_t;  // ARGB, alpha in the top byte

constexpr Colour PackARGB(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// Right and bottom are exclusive.
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

class Texture {
 public:
  Texture();
  // A copy is a different picture to the renderer: it gets an id of its own.
  Texture(const Texture& other);
  Texture& operator=(const Texture& other);

  // Image size, which all layout uses.
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Allocated size (the image size rounded up to a power of two).
  int SurfaceWidth() const { return surfaceWidth_; }
  int SurfaceHeight() const { return surfaceHeight_; }
  float UScale() const { return surfaceWidth_ ? float(width_) / float(surfaceWidth_) : 0.f; }
  float VScale() const { return surfaceHeight_ ? float(height_) / float(surfaceHeight_) : 0.f; }

  // The colour a re-created surface is filled with.
  Colour FillColour = 0;

  // Re-creates the surface for a w x h image, filled with FillColour.
  void SetTextureSize(int w, int h);
  // Sets every pixel of the rectangle (clipped to the surface), alpha included.
  void FillTextureRect(const Rect& r, Colour argb);
  // Pixels of the rectangle whose RGB equals the key's get alpha 0, every other
  // pixel alpha 255; colours stay. A second call replaces the first.
  void SetColourKey(const Rect& r, Colour key);
  // Decodes a Windows BMP held in memory and takes its size and pixels.
  // Throws std::runtime_error when the bytes are not a readable bitmap.
  void LoadBmp(std::span<const std::byte> bmp);

  Colour Pixel(int x, int y) const { return pixels_[std::size_t(y) * surfaceWidth_ + x]; }
  void SetPixel(int x, int y, Colour c) {
    pixels_[std::size_t(y) * surfaceWidth_ + x] = c;
    ++version_;
  }
  const Colour* Pixels() const { return pixels_.data(); }
  Colour* MutablePixels() {
    ++version_;
    return pixels_.data();
  }
  std::uint64_t Version() const { return version_; }
  // Unique for the life of the process (never reused), so a renderer can key
  // its device copies by id and Version().
  std::uint64_t Id() const { return id_; }

 private:
  int width_ = 0, height_ = 0, surfaceWidth_ = 0, surfaceHeight_ = 0;
  std::vector<Colour> pixels_;
  std::uint64_t version_ = 1;
  std::uint64_t id_;
};

}  // namespace nurariko
