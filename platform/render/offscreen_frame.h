// A 640 x 480 frame drawn in memory with SDL's software renderer: needs no
// window, video driver or display. Screenshots of both platforms go through it.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/render/sharp_scale.h"

namespace nurariko {

class SceneRenderer;

class OffscreenFrame {
 public:
  static constexpr int kWidth = 640, kHeight = 480;

  // Throws std::runtime_error when SDL cannot make the surface or renderer.
  OffscreenFrame();
  ~OffscreenFrame();

  // Opaque black, then the quads, without reading the pixels back.
  void Draw(std::span<const OverlayQuad> quads);
  // Opaque black, then the quads. Pixels row by row, ARGB.
  std::vector<Colour> Render(std::span<const OverlayQuad> quads);
  // Renders the quads and writes the frame as PNG; false on failure.
  bool SavePng(std::span<const OverlayQuad> quads, const std::string& path);

  // For a display that composes its picture here: what draws into the frame
  // (clearing included), and the frame's pixels once what was drawn so far is
  // finished (ARGB; valid until the next drawing).
  SceneRenderer& Scene();
  PixelRows Finish();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace nurariko
