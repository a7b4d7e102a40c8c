/*
 * Loads a PNG through a size-capped read and SDL_image; a failed read or decode returns early and
 * leaves the window's icon untouched.
 */
#include "platform/sdl/window_icon.h"

#include <SDL.h>
#include <SDL_image.h>

#include "common/files.h"
#include "common/program_icon.h"

namespace nurariko {

void SetWindowIconFromPng(SDL_Window* window, const std::string& path) {
  if (!window || path.empty()) return;
  const auto bytes = ReadFileBounded(path, kIconFileCap);
  if (!bytes) return;
  SDL_Surface* icon = IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes->data(), int(bytes->size())), 1, "PNG");
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  // SDL keeps its own converted copy of the icon.
  SDL_FreeSurface(icon);
}

}  // namespace nurariko
