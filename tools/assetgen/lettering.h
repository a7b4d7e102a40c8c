// Big display lettering shared by the banners and the title.
#pragma once

#include <string>

#include "canvas.h"

namespace assetgen {

struct Lettering {
  std::string font;  // pango description
  Rgb top, bottom;   // fill gradient
  Rgb rim = Rgb8(255, 255, 255);
  Rgb outline = Rgb8(20, 24, 48);
  double rimWidth = 6, outlineWidth = 11;
};

// Draws the text centred on (cx, cy): outer outline, white rim, gradient fill.
void DrawLettering(cairo_t* cr, const Lettering& style, const std::string& text, double cx, double cy);
// The largest pixel size (up to `maxPx`) at which `family weight` text fits
// within maxWidth x maxHeight, leaving room for the outlines.
double FitPixelSize(cairo_t* cr, const std::string& familyAndWeight, const std::string& text, double maxWidth,
                    double maxHeight, double maxPx);
std::string FontAt(const std::string& familyAndWeight, double px);

// Little four-pointed sparkles.
void Sparkle(cairo_t* cr, double cx, double cy, double size, Rgb colour);

}  // namespace assetgen
