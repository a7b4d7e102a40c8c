// A finished picture: its archive name, its pixels and the colour the game
// treats as see-through when it loads it.
#pragma once

#include <string>

#include "canvas.h"

namespace assetgen {

enum class KeyColour { Black, Blue };

struct Picture {
  std::string name;
  Canvas canvas;
  KeyColour key = KeyColour::Black;
};

}  // namespace assetgen
