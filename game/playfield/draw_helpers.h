// The small drawing helpers every part of the game uses.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/game.h"

namespace nurariko {

// The practice label's place beside the stage display, in pixels.
inline constexpr int kPracticeLabelWidth = 48;
// The prompt lines cross the arena's picture and the instructions panel: each
// sits on a light plate this much wider than the text on either side.
inline constexpr int kMessagePlateMargin = 6;

// Loads the named picture from data/data.qda with pure black transparent.
// An unreadable archive or entry halts the program with a message naming both.
void LoadTextureByName(Game& g, Texture& texture, std::string_view name);
// Queues the whole texture at (x, y); colour multiplies texture colour and alpha.
void DrawSprite(Game& g, Texture& texture, int x, int y, Colour colour);
// Renders one line of UTF-8 text into the texture (and its plate, when it has
// one); an empty text leaves the texture as it was. Only the part the text's
// place on the screen can show is drawn, so a texture never outgrows the screen.
void SetTextTexture(Game& g, Texture& texture, std::string_view text, TextWriter& writer);
std::string FormatNumber6(std::int32_t n);
void RedrawHealthGauge(Game& g);

}  // namespace nurariko
