#include "platform/render/scene_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace nurariko {
namespace {

// Device copies of textures nobody drew for this many frames are released;
// the game's textures live as long as the game, but text textures made and
// dropped (and every texture of a finished test game) would pile up.
constexpr std::uint64_t kUnusedFrames = 1024;

constexpr std::array<int, 6> kStripIndices{0, 1, 2, 2, 1, 3};

SDL_Color ToSdlColor(Colour c) { return SDL_Color{Uint8(c >> 16), Uint8(c >> 8), Uint8(c), Uint8(c >> 24)}; }

// A quad that is an upright rectangle showing an upright part of its texture
// in one colour: how every sprite of the game is queued.
bool IsPlainSprite(const OverlayQuad& q) {
  const auto& [tl, tr, bl, br] = q.vertices;
  const bool upright =
      tl.y == tr.y && bl.y == br.y && tl.x == bl.x && tr.x == br.x && tl.x < tr.x && tl.y < bl.y;
  const bool uvUpright =
      tl.v == tr.v && bl.v == br.v && tl.u == bl.u && tr.u == br.u && tl.u < tr.u && tl.v < bl.v;
  const bool oneColour = tl.colour == tr.colour && tl.colour == bl.colour && tl.colour == br.colour;
  return upright && uvUpright && oneColour;
}

bool HasNoTranslucentPixel(const Texture& texture, const SDL_Rect& part) {
  const int pitch = texture.SurfaceWidth();
  for (int y = part.y; y < part.y + part.h; ++y) {
    const Colour* row = texture.Pixels() + std::size_t(y) * std::size_t(pitch);
    if (!std::all_of(row + part.x, row + part.x + part.w, [](Colour c) { return (c >> 24) == 0xFF; }))
      return false;
  }
  return true;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
  // Quads without a texture are blended like the textured ones.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SceneRenderer::~SceneRenderer() { DropDeviceTextures(); }

void SceneRenderer::Clear(std::span<const OverlayQuad> upcoming) {
  if (!upcoming.empty() && PaintsWholeTarget(upcoming.front())) return;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
}

// A frame that starts with an opaque picture over the whole target needs no
// clearing first: every pixel is written by the picture anyway.
bool SceneRenderer::PaintsWholeTarget(const OverlayQuad& q) {
  if (!q.texture || !IsPlainSprite(q) || (q.vertices[0].colour >> 24) != 0xFF) return false;
  int targetW = placement_.width, targetH = placement_.height;
  if (targetW <= 0 || targetH <= 0) {
    if (SDL_GetRendererOutputSize(renderer_, &targetW, &targetH) != 0) return false;
  }
  const auto& [tl, tr, bl, br] = q.vertices;
  const float left = q.originX + tl.x, top = q.originY + tl.y;
  const float right = q.originX + tr.x, bottom = q.originY + bl.y;
  if (left > 0.f || top > 0.f || right < float(targetW) || bottom < float(targetH)) return false;
  DeviceTexture* device = DeviceTextureFor(*q.texture);
  return device && IsOpaque(*device, *q.texture, SourceRect(q, *device));
}

void SceneRenderer::Draw(std::span<const OverlayQuad> quads) {
  ++frame_;
  for (const OverlayQuad& quad : quads) {
    DeviceTexture* device = nullptr;
    if (quad.texture) {
      device = DeviceTextureFor(*quad.texture);
      if (!device) continue;  // nothing to sample from a texture of no size
    }
    if (device && IsPlainSprite(quad)) {
      DrawPlainSprite(quad, *device);
      continue;
    }
    SDL_Texture* texture = device ? device->texture : nullptr;
    std::array<SDL_Vertex, 4> v;
    for (std::size_t i = 0; i < 4; ++i) {
      const SpriteVertex& s = quad.vertices[i];
      v[i] = SDL_Vertex{OnTarget(quad.originX + s.x, quad.originY + s.y), ToSdlColor(s.colour),
                        SDL_FPoint{s.u, s.v}};
    }
    if (texture) {
      SDL_SetTextureColorMod(texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(texture, 255);
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(renderer_, texture, v.data(), int(v.size()), kStripIndices.data(),
                       int(kStripIndices.size()));
  }
  if (frame_ % kUnusedFrames == 0) ForgetUnused();
}

// A textured rectangle as a copy of the texture's part: every renderer maps
// texels to pixels exactly this way, where the software renderer's textured
// triangles sample a texture w texels wide as if it were w - 1.
void SceneRenderer::DrawPlainSprite(const OverlayQuad& q, DeviceTexture& device) {
  const auto& [tl, tr, bl, br] = q.vertices;
  SDL_Texture* texture = device.texture;
  const SDL_Rect source = SourceRect(q, device);
  const SDL_FPoint at = OnTarget(q.originX + tl.x, q.originY + tl.y);
  const float scale = float(placement_.scale);
  const SDL_FRect target{at.x, at.y, (tr.x - tl.x) * scale, (bl.y - tl.y) * scale};
  const SDL_Color c = ToSdlColor(tl.colour);
  // Blending an opaque picture at full alpha gives the picture itself; copying
  // is several times cheaper for the software renderer (the arena is 640 x 480).
  const bool copy = c.a == 255 && IsOpaque(device, *q.texture, source);
  if (copy && twinFormat_ != 0) {
    // Same format as the target: the software renderer copies whole rows.
    if (SDL_Texture* twin = TwinFor(device, *q.texture)) texture = twin;
  }
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderCopyF(renderer_, texture, &source, &target);
}

SDL_FPoint SceneRenderer::OnTarget(float x, float y) const {
  const float scale = float(placement_.scale);
  return SDL_FPoint{float(placement_.x) + x * scale, float(placement_.y) + y * scale};
}

SDL_Rect SceneRenderer::SourceRect(const OverlayQuad& q, const DeviceTexture& device) {
  const auto& [tl, tr, bl, br] = q.vertices;
  const int w = device.width, h = device.height;
  const int left = int(std::lround(tl.u * float(w))), top = int(std::lround(tl.v * float(h)));
  return SDL_Rect{left, top, int(std::lround(tr.u * float(w))) - left,
                  int(std::lround(bl.v * float(h))) - top};
}

bool SceneRenderer::IsOpaque(DeviceTexture& device, const Texture& texture, const SDL_Rect& part) {
  const bool inside = part.x >= 0 && part.y >= 0 && part.w > 0 && part.h > 0 &&
                      part.x + part.w <= device.width && part.y + part.h <= device.height;
  if (!inside) return false;
  const bool sameAsLast = device.opaqueChecked && part.x == device.opaqueX && part.y == device.opaqueY &&
                          part.w == device.opaqueW && part.h == device.opaqueH;
  if (!sameAsLast) {
    device.opaque = HasNoTranslucentPixel(texture, part);
    device.opaqueChecked = true;
    device.opaqueX = part.x, device.opaqueY = part.y, device.opaqueW = part.w, device.opaqueH = part.h;
  }
  return device.opaque;
}

SDL_Texture* SceneRenderer::TwinFor(DeviceTexture& device, const Texture& texture) {
  if (device.twin && device.twinVersion == device.version) return device.twin;
  if (!device.twin) {
    device.twin =
        SDL_CreateTexture(renderer_, twinFormat_, SDL_TEXTUREACCESS_STATIC, device.width, device.height);
    if (!device.twin) return nullptr;
    SDL_SetTextureScaleMode(device.twin, SDL_ScaleModeNearest);
  }
  // The twin's format keeps the same bytes and ignores the alpha byte.
  SDL_UpdateTexture(device.twin, nullptr, texture.Pixels(), device.width * int(sizeof(Colour)));
  device.twinVersion = device.version;
  return device.twin;
}

void SceneRenderer::SetTargetFormat(std::uint32_t format) {
  twinFormat_ = format == SDL_PIXELFORMAT_RGB888 ? format : 0;
}

void SceneRenderer::Release(DeviceTexture& device) {
  if (device.texture) SDL_DestroyTexture(device.texture);
  if (device.twin) SDL_DestroyTexture(device.twin);
  device.texture = device.twin = nullptr;
}

void SceneRenderer::DropDeviceTextures() {
  for (auto& [id, device] : cache_) Release(device);
  cache_.clear();
}

SceneRenderer::DeviceTexture* SceneRenderer::DeviceTextureFor(const Texture& texture) {
  const int w = texture.SurfaceWidth(), h = texture.SurfaceHeight();
  if (w <= 0 || h <= 0) return nullptr;
  DeviceTexture& device = cache_[texture.Id()];
  device.lastUsedFrame = frame_;
  if (device.texture && device.version == texture.Version()) return &device;

  if (device.texture && (device.width != w || device.height != h)) Release(device);
  if (!device.texture) {
    device.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!device.texture) return nullptr;
    device.width = w;
    device.height = h;
    SDL_SetTextureScaleMode(device.texture, SDL_ScaleModeNearest);
  }
  SDL_UpdateTexture(device.texture, nullptr, texture.Pixels(), w * int(sizeof(Colour)));
  device.opaqueChecked = false;
  device.version = texture.Version();
  return &device;
}

void SceneRenderer::ForgetUnused() {
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (frame_ - it->second.lastUsedFrame >= kUnusedFrames) {
      Release(it->second);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace nurariko
