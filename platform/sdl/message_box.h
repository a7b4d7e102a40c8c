// The game's error box, drawn with the Japanese face. SDL's own box draws
// with the X server's core fonts, which seldom have Japanese: its messages
// would come out as strings of Latin letters.
#pragma once

#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Window;

namespace nurariko {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const;
};
using MessagePicture = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The box's picture: the message's lines (wrapped to the box's width) and an
// OK button below them. Nothing when the Japanese face cannot be opened.
MessagePicture DrawMessageBox(const std::string& message);

// Shows the box in a window of its own over `parent` until the player presses
// OK, Enter or Esc or closes it. False when it cannot be shown.
bool ShowMessageBox(const char* title, const std::string& message, SDL_Window* parent);

}  // namespace nurariko
