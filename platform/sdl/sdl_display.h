// The game's 640 x 480 picture in an SDL window of any size, or desktop
// full screen: letterboxed with its shape kept, scaled sharply (the largest
// whole multiple that fits by repeating pixels, the rest smoothly, so every
// stroke keeps one width).
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "common/window_settings.h"
#include "platform/platform.h"
#include "platform/render/sharp_scale.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace nurariko {

class OffscreenFrame;
class SceneRenderer;

// Where the 640 x 480 picture goes on an output of that size: as large as
// fits with its shape kept, centred, black bars on the rest.
struct PictureArea {
  int x, y, w, h;
};

// Where the picture is put together. On the window's renderer, sprites are
// drawn at the whole factor and the rest smoothed: cheap on a GPU. In memory,
// the picture is drawn at its own size by SDL's software renderer and scaled
// sharply on the CPU, so that the window's renderer shades it only once: for
// a renderer that rasterises on the CPU, where every pass costs its pixels
// (and where SDL's software renderer would otherwise blend every sprite
// through its scaling blitter). Automatic picks in memory only there.
enum class PictureComposition { Automatic, OnRenderer, InMemory };

class SdlDisplay : public Display {
 public:
  static constexpr int kWidth = 640, kHeight = 480;

  // Halts through `errors` when no window or renderer can be made. A
  // window of `windowed` size (or, when it holds no size, the largest whole
  // multiple of the picture that fits the desktop).
  SdlDisplay(bool fullscreen, const WindowPlacement& windowed, ErrorReport& errors,
             PictureComposition composition = PictureComposition::Automatic);
  ~SdlDisplay() override;

  int ScreenWidth() const override { return kWidth; }
  int ScreenHeight() const override { return kHeight; }
  void ShowCursor(bool show) override;
  bool IsDeviceLost() override { return deviceLost_; }
  void BeginScene() override;
  void RenderScene(Scene& scene) override;
  void Present() override;
  // The window's picture made whole (bars and the last smoothing pass) but
  // not yet shown: where the window's own pixels can be read back, since
  // after presenting SDL 3 leaves them undefined.
  void ComposeWindow();
  bool SaveScreenshot(const std::string& path) override;

  // A position in window pixels as a position on the 640 x 480 picture
  // (outside 0..639 / 0..479 over the black bars).
  void ToPicture(int& x, int& y) const;
  void ToggleFullscreen();
  // The render targets lost their contents: the frame texture is made again
  // and every texture uploaded again when next drawn.
  void OnTargetsReset();
  // The render device itself is gone: the display is lost for good.
  void OnDeviceReset() { deviceLost_ = true; }
  SDL_Window* Window() const { return window_; }
  // The window's size and state now, for the next start; the size is the
  // window's own even while full screen or maximised.
  WindowPlacement Placement() const;
  // The window was resized or its state changed.
  void OnWindowChanged();
  // Whether the picture is composed in memory (see PictureComposition).
  bool ComposesInMemory() const { return inMemory_; }

 private:
  void ApplyWindowMode();
  void MakeFrameTexture();
  // A target for the picture at a whole factor, to be smoothed to its final
  // size (null when the renderer cannot make one).
  SDL_Texture* SharpTexture(int factor);
  // The picture composed in memory, scaled sharply from `factor` to
  // `width` x `height` (its own size: as it is), in a streaming texture of
  // the window's renderer (null when none can be made).
  SDL_Texture* UploadComposed(int width, int height, int factor);
  SceneRenderer& Drawing();

  SDL_Window* window_ = nullptr;
  bool deviceLost_ = false;
  // The picture at its own size, for windows smaller than it.
  SDL_Texture* frame_ = nullptr;
  // The picture at the whole factor, when that does not fill the area.
  SDL_Texture* sharp_ = nullptr;
  int sharpFactor_ = 0;
  // Where this frame's sprites go (null: straight onto the window), and
  // where the picture lands in the window.
  SDL_Texture* drawnInto_ = nullptr;
  PictureArea area_{0, 0, kWidth, kHeight};
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SceneRenderer> scene_;
  bool fullscreen_;
  int windowedW_ = 0, windowedH_ = 0;  // the window's size out of full screen and maximised
  bool clearPending_ = false;
  // A copy of the frame last drawn, for screenshots (fixed size: no allocation per frame).
  std::array<OverlayQuad, Scene::kCapacity> lastFrame_{};
  std::size_t lastCount_ = 0;
  // The frame in memory: where the picture is composed in memory, and
  // screenshots are drawn.
  std::unique_ptr<OffscreenFrame> offscreen_;
  bool inMemory_ = false;
  SDL_Texture* upload_ = nullptr;  // the composed picture, uploadW_ x uploadH_
  int uploadW_ = 0, uploadH_ = 0;
  SharpScaler scaler_;
};

PictureArea FitPicture(int outputWidth, int outputHeight);

// The largest whole multiple (at most 2) of 640 x 480 that fits the area; at least 1.
int WindowScale(int usableWidth, int usableHeight);

// The largest whole multiple of the picture within an area of the picture's
// shape; 0 when the area is smaller than the picture.
int SharpFactor(const PictureArea& area);

}  // namespace nurariko
