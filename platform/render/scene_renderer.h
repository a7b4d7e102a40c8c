// Draws a sprite queue with an SDL renderer: the one drawing routine behind
// the window, the headless screenshots and the window's screenshots.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>

#include "platform/platform.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace nurariko {

class SceneRenderer {
 public:
  explicit SceneRenderer(SDL_Renderer* renderer);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Clears the target to opaque black.
  void Clear();
  // Draws the quads in order: texture colour and alpha multiplied by the
  // vertex colour, blended source-alpha / inverse-source-alpha, point sampled.
  // A texture is uploaded when it is new or its Version() changed.
  void Draw(std::span<const OverlayQuad> quads);
  // After a render-device reset: every device texture is made again on next use.
  void DropDeviceTextures();

 private:
  struct DeviceTexture {
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
    int width = 0, height = 0;
    std::uint64_t lastUsedFrame = 0;
  };

  SDL_Texture* DeviceTextureFor(const Texture& texture);
  void DrawPlainSprite(const OverlayQuad& quad, SDL_Texture* texture);
  void ForgetUnused();

  SDL_Renderer* renderer_;
  std::unordered_map<std::uint64_t, DeviceTexture> cache_;  // by Texture::Id()
  std::uint64_t frame_ = 0;
};

}  // namespace nurariko
