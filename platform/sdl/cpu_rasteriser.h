// Whether a window's renderer draws on a GPU or on the CPU. A renderer that
// rasterises on the CPU pays for every pixel it shades, so the display
// composes its picture in memory there instead of in passes on the renderer.
#pragma once

#include <string_view>

struct SDL_Renderer;

namespace nurariko {

// Whether an OpenGL GL_RENDERER string names one of Mesa's CPU rasterisers.
bool NamesCpuRasteriser(std::string_view glRenderer);

// Whether `renderer` rasterises on the CPU: SDL's software renderer, or an
// OpenGL renderer on a CPU rasteriser. Asked once, right after the renderer
// is made, while its context is current; SDL's own renderer information
// only says "opengl".
bool RasterisesOnCpu(SDL_Renderer* renderer);

}  // namespace nurariko
