// One line of text laid out over a writer's two fonts: every character comes
// from the chosen face when it has a glyph for it, else from the Japanese
// fallback face, and the pieces share one baseline in a box whose height is
// the writer's line height, the same for every string.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/font_cache.h"

namespace nurariko {

// A stretch of characters drawn with one font, and where SDL_ttf's picture of
// it goes inside the line's box.
struct TextRun {
  TTF_Font* font = nullptr;
  std::string utf8;
  int x = 0, y = 0;
  int bold = 0;  // pixels of synthetic bold (WriterFonts)
};

struct TextLine {
  int width = 0;
  int height = 0;
  std::vector<TextRun> runs;
};

// The line height of the pair: from the highest ascent to the lowest descent.
int LineHeight(const WriterFonts& fonts);

TextLine LayOutLine(const WriterFonts& fonts, std::string_view utf8);

}  // namespace nurariko
