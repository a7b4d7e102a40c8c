#include "platform/sdl/sdl_display.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <stdexcept>

#include "platform/render/offscreen_frame.h"
#include "platform/render/scene_renderer.h"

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

int WindowScale(int usableWidth, int usableHeight) {
  const int fit = std::min(usableWidth / SdlDisplay::kWidth, usableHeight / SdlDisplay::kHeight);
  return std::clamp(fit, 1, 2);
}

SdlDisplay::SdlDisplay(bool fullscreen, ErrorReport& errors) : fullscreen_(fullscreen) {
  // Scaled pixels stay sharp, and frames go out as soon as they are drawn.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  window_ = SDL_CreateWindow("ぬらりこ", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                             SDL_WINDOW_HIDDEN);
  if (!window_)
    errors.Halt(std::string("ゲームのウィンドウを開けません。\nSDL_CreateWindow: ") + SDL_GetError());
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_)
    errors.Halt(std::string("ゲームのウィンドウに描画できません。\nSDL_CreateRenderer: ") + SDL_GetError());
  scene_ = std::make_unique<SceneRenderer>(renderer_);
  MakeFrameTexture();
  ApplyWindowMode();
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
}

SdlDisplay::~SdlDisplay() {
  offscreen_.reset();
  scene_.reset();
  if (frame_) SDL_DestroyTexture(frame_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void SdlDisplay::ShowCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

void SdlDisplay::MakeFrameTexture() {
  if (frame_) SDL_DestroyTexture(frame_);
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
  SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
}

void SdlDisplay::BeginScene() {
  // Without a frame texture (a renderer that has none) sprites are scaled one by one.
  if (frame_) SDL_SetRenderTarget(renderer_, frame_);
  // Whatever the last present left in the back buffer is undefined; the frame
  // starts black, cleared once its sprites are known.
  clearPending_ = true;
}

void SdlDisplay::RenderScene(Scene& scene) {
  lastCount_ = scene.Count();
  for (std::size_t i = 0; i < lastCount_; ++i) lastFrame_[i] = scene.Quad(i);
  const std::span<const OverlayQuad> quads(lastFrame_.data(), lastCount_);
  if (clearPending_) scene_->Clear(quads);
  clearPending_ = false;
  scene_->Draw(quads);
  scene.Empty();
}

void SdlDisplay::Present() {
  if (clearPending_) scene_->Clear();
  clearPending_ = false;
  if (frame_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const PictureArea area = FitPicture(outW, outH);
    // Only the bars beside or above and below the picture are painted black:
    // clearing the whole screen first would write every pixel twice.
    const SDL_Rect bars[4] = {{0, 0, area.x, outH},
                              {area.x + area.w, 0, outW - area.x - area.w, outH},
                              {area.x, 0, area.w, area.y},
                              {area.x, area.y + area.h, area.w, outH - area.y - area.h}};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    for (const SDL_Rect& bar : bars)
      if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
    const SDL_Rect target{area.x, area.y, area.w, area.h};
    SDL_RenderCopy(renderer_, frame_, nullptr, &target);
  }
  SDL_RenderPresent(renderer_);
}

void SdlDisplay::ToPicture(int& x, int& y) const {
  // Without a frame texture the renderer's logical size has mapped it already.
  if (!frame_) return;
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

void SdlDisplay::OnDeviceReset() {
  scene_->DropDeviceTextures();
  MakeFrameTexture();
}

void SdlDisplay::ApplyWindowMode() {
  if (fullscreen_ && SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) return;
  fullscreen_ = false;
  SDL_SetWindowFullscreen(window_, 0);
  SDL_Rect usable{0, 0, kWidth, kHeight};
  const int displayIndex = std::max(SDL_GetWindowDisplayIndex(window_), 0);
  SDL_GetDisplayUsableBounds(displayIndex, &usable);
  const int scale = WindowScale(usable.w, usable.h);
  SDL_SetWindowSize(window_, kWidth * scale, kHeight * scale);
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(displayIndex),
                        SDL_WINDOWPOS_CENTERED_DISPLAY(displayIndex));
}

}  // namespace nurariko
