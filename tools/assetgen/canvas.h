// A cairo image surface with the drawing helpers every picture family uses.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>

namespace assetgen {

struct Rgb {
  double r = 0, g = 0, b = 0;
};
// 0..255 components, the way colours are usually written down.
constexpr Rgb Rgb8(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }
Rgb Mix(Rgb a, Rgb b, double t);

class Canvas {
 public:
  Canvas(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  cairo_t* Cr() const { return cr_.get(); }
  cairo_surface_t* Surface() const { return surface_.get(); }
  // Premultiplied ARGB of one pixel (flushes pending drawing first).
  std::uint32_t Pixel(int x, int y) const;

 private:
  int width_, height_;
  std::shared_ptr<cairo_surface_t> surface_;
  std::shared_ptr<cairo_t> cr_;
};

// A cairo write function for streams into the std::string given as closure.
cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length);

void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
// A star with `points` spikes between the two radii, first spike straight up.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = 0.0);

// Text is laid out with pango in a Japanese-capable face; `font` is a pango
// description such as "IPAPGothic Bold 20px".
struct TextSize {
  double width = 0, height = 0;
};
TextSize MeasureText(cairo_t* cr, const std::string& font, const std::string& text);
// Draws text with its ink box's top-left corner at (x, y): an optional outline
// of `outlineWidth` behind a plain fill.
struct TextStyle {
  std::string font;
  Rgb fill;
  Rgb outline;
  double outlineWidth = 0;
};
void DrawText(cairo_t* cr, const TextStyle& style, const std::string& text, double x, double y);
void DrawTextCentred(cairo_t* cr, const TextStyle& style, const std::string& text, double cx, double cy);
// Appends the text's outline to the current path, ink box centred on (cx, cy).
void TextPathCentred(cairo_t* cr, const std::string& font, const std::string& text, double cx, double cy);

extern const char kFontFamily[];

}  // namespace assetgen
