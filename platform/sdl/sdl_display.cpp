#include "platform/sdl/sdl_display.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <stdexcept>

#include "platform/render/offscreen_frame.h"
#include "platform/render/scene_renderer.h"
#include "platform/sdl/cpu_rasteriser.h"

namespace nurariko {

PictureArea FitPicture(int outputWidth, int outputHeight) {
  if (outputWidth <= 0 || outputHeight <= 0)
    return PictureArea{0, 0, SdlDisplay::kWidth, SdlDisplay::kHeight};
  const double scale =
      std::min(double(outputWidth) / SdlDisplay::kWidth, double(outputHeight) / SdlDisplay::kHeight);
  const int w = std::clamp(int(std::lround(SdlDisplay::kWidth * scale)), 1, outputWidth);
  const int h = std::clamp(int(std::lround(SdlDisplay::kHeight * scale)), 1, outputHeight);
  return PictureArea{(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
}

int SharpFactor(const PictureArea& area) {
  return std::min(area.w / SdlDisplay::kWidth, area.h / SdlDisplay::kHeight);
}

int WindowScale(int usableWidth, int usableHeight) {
  const int fit = std::min(usableWidth / SdlDisplay::kWidth, usableHeight / SdlDisplay::kHeight);
  return std::clamp(fit, 1, 2);
}

SdlDisplay::SdlDisplay(bool fullscreen, const WindowPlacement& windowed, ErrorReport& errors,
                       PictureComposition composition)
    : fullscreen_(fullscreen), windowedW_(windowed.width), windowedH_(windowed.height) {
  // Scaled pixels stay sharp, and frames go out as soon as they are drawn.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  window_ = SDL_CreateWindow(
      "ぬらりこ", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
      SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | (windowed.maximized ? SDL_WINDOW_MAXIMIZED : 0));
  if (!window_)
    errors.Halt(std::string("ゲームのウィンドウを開けません。\nSDL_CreateWindow: ") + SDL_GetError());
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_)
    errors.Halt(std::string("ゲームのウィンドウに描画できません。\nSDL_CreateRenderer: ") + SDL_GetError());
  scene_ = std::make_unique<SceneRenderer>(renderer_);
  inMemory_ = composition == PictureComposition::InMemory ||
              (composition == PictureComposition::Automatic && RasterisesOnCpu(renderer_));
  if (inMemory_) {
    try {
      offscreen_ = std::make_unique<OffscreenFrame>();
    } catch (const std::runtime_error& e) {
      std::cerr << "picture in memory: " << e.what() << '\n';
      inMemory_ = false;
    }
  }
  MakeFrameTexture();
  SDL_SetWindowMinimumSize(window_, kWidth / 2, kHeight / 2);
  ApplyWindowMode();
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
}

SdlDisplay::~SdlDisplay() {
  offscreen_.reset();
  scene_.reset();
  if (upload_) SDL_DestroyTexture(upload_);
  if (sharp_) SDL_DestroyTexture(sharp_);
  if (frame_) SDL_DestroyTexture(frame_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void SdlDisplay::ShowCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

void SdlDisplay::MakeFrameTexture() {
  // The frame under way, if any, is not shown from a texture about to go.
  drawnInto_ = nullptr;
  if (upload_) SDL_DestroyTexture(upload_);
  upload_ = nullptr;
  uploadW_ = uploadH_ = 0;
  if (sharp_) SDL_DestroyTexture(sharp_);
  sharp_ = nullptr;
  sharpFactor_ = 0;
  if (frame_) SDL_DestroyTexture(frame_);
  frame_ = nullptr;
  if (inMemory_) {
    // Only the picture's upload is drawn on the window's renderer, made at
    // the size it is needed.
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    return;
  }
  // In the window's own pixel format and copied without blending, the final
  // scale is a plain stretch instead of a per-pixel conversion and blend.
  frame_ = SDL_CreateTexture(renderer_, SDL_GetWindowPixelFormat(window_), SDL_TEXTUREACCESS_TARGET, kWidth,
                             kHeight);
  if (!frame_)
    frame_ = SDL_CreateTexture(renderer_, SDL_GetWindowPixelFormat(window_), SDL_TEXTUREACCESS_TARGET, kWidth,
                               kHeight);
  if (!frame_) {
    // A renderer without target textures scales every sprite itself: let it
    // letterbox the picture and map the pointer back to it.
    SDL_RenderSetLogicalSize(renderer_, kWidth, kHeight);
    return;
  }
  SDL_RenderSetLogicalSize(renderer_, 0, 0);
  Uint32 format = 0;
  SDL_QueryTexture(frame_, &format, nullptr, nullptr, nullptr);
  scene_->SetTargetFormat(format);
  SDL_SetTextureScaleMode(frame_, SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
}

void SdlDisplay::BeginScene() {
  // Whatever the last present left in the back buffer is undefined; the frame
  // starts black, cleared once its sprites are known.
  clearPending_ = true;
  drawnInto_ = nullptr;
  // Without a frame texture (a renderer that has none) sprites are scaled one
  // by one through the renderer's logical size.
  if (!frame_ && !inMemory_) return;
  int outW = 0, outH = 0;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  area_ = FitPicture(outW, outH);
  // Composed in memory at the picture's size, then scaled as the window is made.
  if (inMemory_) return;
  const int factor = SharpFactor(area_);
  // The sprites are drawn straight at the whole factor, point sampled: the
  // picture with its pixels repeated, without drawing it at its own size
  // and copying it once more. When the factor fits exactly that is the
  // window itself; otherwise a target the rest is smoothed from.
  SceneRenderer::Placement placement{factor, 0, 0, kWidth, kHeight};
  if (factor >= 1 && area_.w == kWidth * factor && area_.h == kHeight * factor) {
    placement.x = area_.x;
    placement.y = area_.y;
  } else if (SDL_Texture* sharp = factor >= 1 ? SharpTexture(factor) : nullptr) {
    SDL_SetRenderTarget(renderer_, sharp);
    drawnInto_ = sharp;
  } else {
    // Smaller than the picture: drawn at its size and smoothed down.
    SDL_SetRenderTarget(renderer_, frame_);
    placement.scale = 1;
    drawnInto_ = frame_;
  }
  scene_->SetPlacement(placement);
}

void SdlDisplay::RenderScene(Scene& scene) {
  lastCount_ = scene.Count();
  for (std::size_t i = 0; i < lastCount_; ++i) lastFrame_[i] = scene.Quad(i);
  const std::span<const OverlayQuad> quads(lastFrame_.data(), lastCount_);
  SceneRenderer& drawing = Drawing();
  if (clearPending_) drawing.Clear(quads);
  clearPending_ = false;
  drawing.Draw(quads);
  scene.Empty();
}

void SdlDisplay::Present() {
  ComposeWindow();
  SDL_RenderPresent(renderer_);
}

void SdlDisplay::ComposeWindow() {
  if (clearPending_) Drawing().Clear();
  clearPending_ = false;
  if (inMemory_) {
    // The window's renderer shades the picture once. Where a whole factor
    // of 2 or more leaves a rest, the CPU scales it sharply to its final
    // size and the renderer copies it pixel for pixel; otherwise it goes up
    // at its own size and the renderer stretches it: point sampled at an
    // exact factor, smoothed at 1x plus a rest or below the picture's size.
    const int factor = SharpFactor(area_);
    const bool exact = factor >= 1 && area_.w == kWidth * factor && area_.h == kHeight * factor;
    drawnInto_ = !exact && factor >= 2 ? UploadComposed(area_.w, area_.h, factor) : nullptr;
    const bool scaled = drawnInto_ != nullptr;
    if (!drawnInto_) drawnInto_ = UploadComposed(kWidth, kHeight, 1);
    if (drawnInto_)
      SDL_SetTextureScaleMode(drawnInto_, exact || scaled ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  }
  if (frame_ || inMemory_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const PictureArea& area = area_;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    if (inMemory_) {
      // A CPU rasteriser clears the whole window for much less than it
      // costs to shade the bars, and nothing composed in memory reaches
      // beyond the picture's edge.
      SDL_RenderClear(renderer_);
    } else {
      // Only the bars beside or above and below the picture are painted
      // black: clearing the whole screen first would write every pixel
      // twice. Painted last, they also cover whatever a sprite drew beyond
      // the picture's edge.
      const SDL_Rect bars[4] = {{0, 0, area.x, outH},
                                {area.x + area.w, 0, outW - area.x - area.w, outH},
                                {area.x, 0, area.w, area.y},
                                {area.x, area.y + area.h, area.w, outH - area.y - area.h}};
      for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
    }
    // The whole multiple smoothed the rest of the way (or, from memory,
    // the picture as scaled there): every stroke keeps one width, and no
    // edge is blurred wider than a pixel.
    const SDL_Rect target{area.x, area.y, area.w, area.h};
    if (drawnInto_) SDL_RenderCopy(renderer_, drawnInto_, nullptr, &target);
  }
}

SceneRenderer& SdlDisplay::Drawing() { return inMemory_ ? offscreen_->Scene() : *scene_; }

SDL_Texture* SdlDisplay::UploadComposed(int width, int height, int factor) {
  if (!upload_ || uploadW_ != width || uploadH_ != height) {
    if (upload_) SDL_DestroyTexture(upload_);
    // The composed frame's bytes as they are: the window's own format where
    // that stores them so (alpha ignored), else ARGB.
    const Uint32 window = SDL_GetWindowPixelFormat(window_);
    const Uint32 format = window == SDL_PIXELFORMAT_RGB888 ? window : Uint32(SDL_PIXELFORMAT_ARGB8888);
    upload_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, width, height);
    uploadW_ = upload_ ? width : 0;
    uploadH_ = upload_ ? height : 0;
    if (!upload_) return nullptr;
    SDL_SetTextureBlendMode(upload_, SDL_BLENDMODE_NONE);
  }
  scaler_.SetSizes(kWidth, kHeight, width, height, factor);
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(upload_, nullptr, &pixels, &pitch) != 0) return nullptr;
  scaler_.Scale(offscreen_->Finish(), pixels, std::size_t(pitch));
  SDL_UnlockTexture(upload_);
  return upload_;
}

SDL_Texture* SdlDisplay::SharpTexture(int factor) {
  if (sharp_ && sharpFactor_ == factor) return sharp_;
  if (sharp_) SDL_DestroyTexture(sharp_);
  sharp_ = SDL_CreateTexture(renderer_, SDL_GetWindowPixelFormat(window_), SDL_TEXTUREACCESS_TARGET,
                             kWidth * factor, kHeight * factor);
  sharpFactor_ = sharp_ ? factor : 0;
  if (sharp_) {
    SDL_SetTextureScaleMode(sharp_, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(sharp_, SDL_BLENDMODE_NONE);
  }
  return sharp_;
}

void SdlDisplay::ToPicture(int& x, int& y) const {
  // Without a frame texture the renderer's logical size has mapped it already.
  if (!frame_ && !inMemory_) return;
  int windowW = 0, windowH = 0;
  SDL_GetWindowSize(window_, &windowW, &windowH);
  const PictureArea area = FitPicture(windowW, windowH);
  x = int(std::floor(double(x - area.x) * kWidth / area.w));
  y = int(std::floor(double(y - area.y) * kHeight / area.h));
}

bool SdlDisplay::SaveScreenshot(const std::string& path) {
  try {
    if (!offscreen_) offscreen_ = std::make_unique<OffscreenFrame>();
    return offscreen_->SavePng(std::span<const OverlayQuad>(lastFrame_.data(), lastCount_), path);
  } catch (const std::runtime_error& e) {
    std::cerr << "screenshot " << path << ": " << e.what() << '\n';
    return false;
  }
}

void SdlDisplay::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  ApplyWindowMode();
}

void SdlDisplay::OnTargetsReset() {
  scene_->DropDeviceTextures();
  MakeFrameTexture();
}

WindowPlacement SdlDisplay::Placement() const {
  const Uint32 flags = SDL_GetWindowFlags(window_);
  WindowPlacement p;
  p.fullscreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
  p.maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
  p.width = windowedW_;
  p.height = windowedH_;
  if (!p.fullscreen && !p.maximized) SDL_GetWindowSize(window_, &p.width, &p.height);
  return p;
}

void SdlDisplay::OnWindowChanged() {
  const Uint32 flags = SDL_GetWindowFlags(window_);
  if (!(flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)))
    SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
}

void SdlDisplay::ApplyWindowMode() {
  if (fullscreen_ && SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) return;
  fullscreen_ = false;
  SDL_SetWindowFullscreen(window_, 0);
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) return;
  SDL_Rect usable{0, 0, kWidth, kHeight};
  const int displayIndex = std::max(SDL_GetWindowDisplayIndex(window_), 0);
  SDL_GetDisplayUsableBounds(displayIndex, &usable);
  if (windowedW_ > 0 && windowedH_ > 0) {
    // The size the player last gave the window, as far as the desktop holds it.
    SDL_SetWindowSize(window_, std::min(windowedW_, std::max(usable.w, kWidth / 2)),
                      std::min(windowedH_, std::max(usable.h, kHeight / 2)));
  } else {
    const int scale = WindowScale(usable.w, usable.h);
    SDL_SetWindowSize(window_, kWidth * scale, kHeight * scale);
  }
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(displayIndex),
                        SDL_WINDOWPOS_CENTERED_DISPLAY(displayIndex));
}

}  // namespace nurariko
