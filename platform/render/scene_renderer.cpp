#include "platform/render/scene_renderer.h"

#include <SDL.h>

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

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
  // Quads without a texture are blended like the textured ones.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SceneRenderer::~SceneRenderer() { DropDeviceTextures(); }

void SceneRenderer::Clear() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
}

void SceneRenderer::Draw(std::span<const OverlayQuad> quads) {
  ++frame_;
  for (const OverlayQuad& quad : quads) {
    SDL_Texture* texture = nullptr;
    if (quad.texture) {
      texture = DeviceTextureFor(*quad.texture);
      if (!texture) continue;  // nothing to sample from a texture of no size
    }
    if (texture && IsPlainSprite(quad)) {
      DrawPlainSprite(quad, texture);
      continue;
    }
    std::array<SDL_Vertex, 4> v;
    for (std::size_t i = 0; i < 4; ++i) {
      const SpriteVertex& s = quad.vertices[i];
      v[i] = SDL_Vertex{SDL_FPoint{quad.originX + s.x, quad.originY + s.y}, ToSdlColor(s.colour),
                        SDL_FPoint{s.u, s.v}};
    }
    if (texture) {
      SDL_SetTextureColorMod(texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(renderer_, texture, v.data(), int(v.size()), kStripIndices.data(),
                       int(kStripIndices.size()));
  }
  if (frame_ % kUnusedFrames == 0) ForgetUnused();
}

// A textured rectangle as a copy of the texture's part: every renderer maps
// texels to pixels exactly this way, where the software renderer's textured
// triangles sample a texture w texels wide as if it were w - 1.
void SceneRenderer::DrawPlainSprite(const OverlayQuad& q, SDL_Texture* texture) {
  const auto& [tl, tr, bl, br] = q.vertices;
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  const int left = int(std::lround(tl.u * float(w))), top = int(std::lround(tl.v * float(h)));
  const SDL_Rect source{left, top, int(std::lround(tr.u * float(w))) - left,
                        int(std::lround(bl.v * float(h))) - top};
  const SDL_FRect target{q.originX + tl.x, q.originY + tl.y, tr.x - tl.x, bl.y - tl.y};
  const SDL_Color c = ToSdlColor(tl.colour);
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  SDL_RenderCopyF(renderer_, texture, &source, &target);
}

void SceneRenderer::DropDeviceTextures() {
  for (auto& [id, device] : cache_) SDL_DestroyTexture(device.texture);
  cache_.clear();
}

SDL_Texture* SceneRenderer::DeviceTextureFor(const Texture& texture) {
  const int w = texture.SurfaceWidth(), h = texture.SurfaceHeight();
  if (w <= 0 || h <= 0) return nullptr;
  DeviceTexture& device = cache_[texture.Id()];
  device.lastUsedFrame = frame_;
  if (device.texture && device.version == texture.Version()) return device.texture;

  if (device.texture && (device.width != w || device.height != h)) {
    SDL_DestroyTexture(device.texture);
    device.texture = nullptr;
  }
  if (!device.texture) {
    device.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!device.texture) return nullptr;
    device.width = w;
    device.height = h;
    SDL_SetTextureBlendMode(device.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(device.texture, SDL_ScaleModeNearest);
  }
  SDL_UpdateTexture(device.texture, nullptr, texture.Pixels(), w * int(sizeof(Colour)));
  device.version = texture.Version();
  return device.texture;
}

void SceneRenderer::ForgetUnused() {
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (frame_ - it->second.lastUsedFrame >= kUnusedFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace nurariko
