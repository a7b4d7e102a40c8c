#include "platform/sdl/sdl_display.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "platform/render/offscreen_frame.h"
#include "platform/render/scene_renderer.h"

namespace nurariko {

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
  if (!window_) errors.Halt(std::string("Cannot open the game window: ") + SDL_GetError());
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) errors.Halt(std::string("Cannot draw into the game window: ") + SDL_GetError());
  // The renderer letterboxes the 640 x 480 picture into whatever the window
  // is and maps mouse events back to picture coordinates.
  SDL_RenderSetLogicalSize(renderer_, kWidth, kHeight);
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
  frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
  if (frame_) SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
}

void SdlDisplay::BeginScene() {
  // Without a frame texture (a renderer that has none) sprites are scaled one by one.
  if (frame_) SDL_SetRenderTarget(renderer_, frame_);
  // Whatever the last present left in the back buffer is undefined; start black.
  scene_->Clear();
}

void SdlDisplay::RenderScene(Scene& scene) {
  lastCount_ = scene.Count();
  for (std::size_t i = 0; i < lastCount_; ++i) lastFrame_[i] = scene.Quad(i);
  scene_->Draw(std::span<const OverlayQuad>(lastFrame_.data(), lastCount_));
  scene.Empty();
}

void SdlDisplay::Present() {
  if (frame_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
  }
  SDL_RenderPresent(renderer_);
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
