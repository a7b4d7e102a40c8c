// Draws a sprite queue with an SDL renderer: the one drawing routine behind
// the window, the headless screenshots and the window's screenshots.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>

#include "platform/platform.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FPoint;

namespace nurariko {

class SceneRenderer {
 public:
  explicit SceneRenderer(SDL_Renderer* renderer);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Clears the target to opaque black, unless the first of the quads about
  // to be drawn paints all of it with an opaque picture.
  void Clear(std::span<const OverlayQuad> upcoming = {});
  // Draws the quads in order: texture colour and alpha multiplied by the
  // vertex colour, blended source-alpha / inverse-source-alpha, point sampled.
  // A texture is uploaded when it is new or its Version() changed.
  void Draw(std::span<const OverlayQuad> quads);
  // After a render-device reset: every device texture is made again on next use.
  void DropDeviceTextures();
  // Where the picture lands on the target: each picture pixel becomes a
  // `scale` x `scale` block (sprites stay point sampled, so on whole pixels
  // this equals drawing at the picture's size and repeating its pixels),
  // starting at (x, y); `width` x `height` is the picture's own size. The
  // default draws the picture at its size over the whole target.
  struct Placement {
    int scale = 1;
    int x = 0, y = 0;
    int width = 0, height = 0;  // 0: the target's size
  };
  void SetPlacement(const Placement& placement) { placement_ = placement; }
  // The pixel format of the target drawn into. Opaque pictures are then
  // copied from a device copy in that format where it stores the same bytes.
  void SetTargetFormat(std::uint32_t format);

 private:
  struct DeviceTexture {
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
    int width = 0, height = 0;
    std::uint64_t lastUsedFrame = 0;
    // Whether the part of the upload last drawn has no translucent pixel, so
    // that at full alpha it can be copied instead of blended. Pictures sit in
    // power-of-two textures with transparent padding, so the whole texture
    // rarely qualifies where the part drawn does.
    bool opaqueChecked = false;
    int opaqueX = 0, opaqueY = 0, opaqueW = 0, opaqueH = 0;
    bool opaque = false;
    // The same pixels in the target's format, for copying opaque parts.
    SDL_Texture* twin = nullptr;
    std::uint64_t twinVersion = 0;
  };

  DeviceTexture* DeviceTextureFor(const Texture& texture);
  void DrawPlainSprite(const OverlayQuad& quad, DeviceTexture& device);
  bool PaintsWholeTarget(const OverlayQuad& quad);
  static SDL_Rect SourceRect(const OverlayQuad& quad, const DeviceTexture& device);
  static bool IsOpaque(DeviceTexture& device, const Texture& texture, const SDL_Rect& part);
  SDL_Texture* TwinFor(DeviceTexture& device, const Texture& texture);
  static void Release(DeviceTexture& device);
  void ForgetUnused();

  SDL_FPoint OnTarget(float x, float y) const;

  SDL_Renderer* renderer_;
  Placement placement_;
  std::unordered_map<std::uint64_t, DeviceTexture> cache_;  // by Texture::Id()
  std::uint64_t frame_ = 0;
  std::uint32_t twinFormat_ = 0;  // 0: the target has no format to copy into
};

}  // namespace nurariko
