#pragma once

#include <string>

struct SDL_Window;

namespace nurariko {

// Gives the window the picture of a PNG file as its icon, for taskbars and
// window lists; a missing or unreadable file leaves the window without one.
void SetWindowIconFromPng(SDL_Window* window, const std::string& path);

}  // namespace nurariko
