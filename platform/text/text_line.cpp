#include "platform/text/text_line.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "common/encoding.h"

namespace nurariko {
namespace {

int Ascent(const WriterFonts& fonts) {
  return std::max(TTF_FontAscent(fonts.face), TTF_FontAscent(fonts.fallback));
}

// The font that draws the character: the chosen face when it can, else the
// fallback; when neither can, the chosen face shows its missing-glyph box.
TTF_Font* FontFor(const WriterFonts& fonts, char32_t c) {
  if (TTF_GlyphIsProvided32(fonts.face, c) || !TTF_GlyphIsProvided32(fonts.fallback, c)) return fonts.face;
  return fonts.fallback;
}

struct Piece {
  TTF_Font* font;
  std::u32string text;
};

std::vector<Piece> SplitByFont(const WriterFonts& fonts, std::string_view utf8) {
  const std::u16string utf16 = Utf8ToUtf16(utf8);
  std::vector<Piece> pieces;
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    char32_t c = utf16[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] < 0xE000)
      c = 0x10000 + ((c - 0xD800) << 10) + (utf16[++i] - 0xDC00);
    TTF_Font* font = FontFor(fonts, c);
    if (pieces.empty() || pieces.back().font != font) pieces.push_back({font, {}});
    pieces.back().text.push_back(c);
  }
  return pieces;
}

std::string ToUtf8(const std::u32string& text) {
  std::u16string utf16;
  for (char32_t c : text) {
    if (c < 0x10000) {
      utf16.push_back(char16_t(c));
    } else {
      utf16.push_back(char16_t(0xD800 + ((c - 0x10000) >> 10)));
      utf16.push_back(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
    }
  }
  return Utf16ToUtf8(utf16);
}

// Where SDL_ttf puts the pen inside its picture of a piece: glyphs reaching
// left of the pen or above the ascent move everything right or down.
struct PieceMetrics {
  int penLeft = 0;        // picture x of the pen's start
  int baseline = 0;       // picture y of the baseline
  int rightOverhang = 0;  // how far the last glyph's ink reaches past the pen's end
};

PieceMetrics Measure(TTF_Font* font, const std::u32string& text) {
  PieceMetrics m;
  int top = TTF_FontAscent(font);
  for (std::size_t i = 0; i < text.size(); ++i) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, text[i], &minx, &maxx, &miny, &maxy, &advance) != 0) continue;
    if (i == 0) m.penLeft = std::max(0, -minx);
    if (i + 1 == text.size()) m.rightOverhang = std::max(0, maxx - advance);
    top = std::max(top, maxy);
  }
  m.baseline = top;
  return m;
}

}  // namespace

int LineHeight(const WriterFonts& fonts) {
  const int ascent = Ascent(fonts);
  int height = 0;
  for (TTF_Font* font : {fonts.face, fonts.fallback})
    height = std::max(height, ascent - TTF_FontAscent(font) + TTF_FontHeight(font));
  return height;
}

TextLine LayOutLine(const WriterFonts& fonts, std::string_view utf8) {
  TextLine line;
  line.height = LineHeight(fonts);
  const int ascent = Ascent(fonts);
  int pen = 0;
  for (Piece& piece : SplitByFont(fonts, utf8)) {
    TextRun run{piece.font, ToUtf8(piece.text), 0, 0, fonts.BoldOf(piece.font)};
    int w = 0, h = 0;
    if (TTF_SizeUTF8(run.font, run.utf8.c_str(), &w, &h) != 0) continue;
    const PieceMetrics m = Measure(run.font, piece.text);
    // The first piece's overhang to the left stays inside the box, as for a
    // line drawn in one piece.
    if (line.runs.empty()) pen = m.penLeft;
    run.x = pen - m.penLeft;
    run.y = ascent - m.baseline;
    line.width = std::max(line.width, run.x + w + run.bold);
    // SDL_ttf shapes a piece as a whole, and a proportional Japanese face
    // draws kana and punctuation closer than their advances add up to: the
    // pen moves as far as the shaped picture shows, so a line split between
    // two faces keeps the spacing it has in one.
    pen = run.x + w - m.rightOverhang;
    line.runs.push_back(std::move(run));
  }
  return line;
}

}  // namespace nurariko
