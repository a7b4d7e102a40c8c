#include "platform/sdl/cpu_rasteriser.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace nurariko {

bool NamesCpuRasteriser(std::string_view glRenderer) {
  std::string lower(glRenderer);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  // Whole names only: a GPU's string often names the LLVM its shader
  // compiler uses ("radeonsi, ..., LLVM 15.0.7").
  constexpr std::array<std::string_view, 4> kCpu{"llvmpipe", "softpipe", "swrast", "software rasterizer"};
  return std::any_of(kCpu.begin(), kCpu.end(),
                     [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

bool RasterisesOnCpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  const std::string_view name = info.name;
  if (name == "software") return true;
  if (name != "opengl" && name != "opengles2" && name != "opengles") return false;
  if (!SDL_GL_GetCurrentContext()) return false;
  // glGetString, looked up rather than linked: the game links no OpenGL.
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
  return text && NamesCpuRasteriser(reinterpret_cast<const char*>(text));
}

}  // namespace nurariko
