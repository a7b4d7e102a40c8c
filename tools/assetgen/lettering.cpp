/*
 * Draws large text in three layers from a single glyph path, finds a font size that fits a box,
 * and draws small sparkles. FitPixelSize measures with the same FontAt string that a caller can
 * put into Lettering, so the chosen size is the one drawn.
 */
#include "lettering.h"

#include <cmath>

namespace assetgen {

// The size is cut to a whole number, so 31.7 gives "31px".
std::string FontAt(const std::string& familyAndWeight, double px) {
  return familyAndWeight + " " + std::to_string(int(px)) + "px";
}

// With maxPx 40 it measures 40, 39 and so on down to 9, and returns the first that fits. 8 is the
// floor and is returned without measuring, so text may still exceed the box there.
double FitPixelSize(cairo_t* cr, const std::string& familyAndWeight, const std::string& text, double maxWidth,
                    double maxHeight, double maxPx) {
  // Whole steps down from the largest size; an integer counts them exactly.
  for (int step = 0; maxPx - step > 8; ++step) {
    const double px = maxPx - step;
    const TextSize size = MeasureText(cr, FontAt(familyAndWeight, px), text);
    if (size.width <= maxWidth && size.height <= maxHeight) return px;
  }
  return 8;
}

// Strokes are centred on the glyph edge, so the default widths 11 and 6 reach 5.5 and 3 pixels
// outwards, leaving 2.5 of outline beyond the rim. The order must stay widest first, or the
// outline would cover the rim.
void DrawLettering(cairo_t* cr, const Lettering& style, const std::string& text, double cx, double cy) {
  const TextSize size = MeasureText(cr, style.font, text);
  cairo_save(cr);
  cairo_new_path(cr);
  TextPathCentred(cr, style.font, text, cx, cy);
  // Each stroke clears the current path, so a copy is kept and appended again for the next layer.
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColour(cr, style.outline);
  cairo_set_line_width(cr, style.outlineWidth);
  cairo_stroke(cr);
  cairo_append_path(cr, path);
  SetColour(cr, style.rim);
  cairo_set_line_width(cr, style.rimWidth);
  cairo_stroke(cr);
  cairo_append_path(cr, path);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, cy - size.height / 2, 0, cy + size.height / 2);
  cairo_pattern_add_color_stop_rgb(fill, 0, style.top.r, style.top.g, style.top.b);
  cairo_pattern_add_color_stop_rgb(fill, 1, style.bottom.r, style.bottom.g, style.bottom.b);
  cairo_set_source(cr, fill);
  cairo_fill(cr);
  cairo_pattern_destroy(fill);
  cairo_path_destroy(path);
  cairo_restore(cr);
}

// Both control points of each curve sit at 0.15 of the size from the centre on each axis, which
// pulls the sides inwards between the four tips.
void Sparkle(cairo_t* cr, double cx, double cy, double size, Rgb colour) {
  cairo_move_to(cr, cx, cy - size);
  cairo_curve_to(cr, cx + size * 0.15, cy - size * 0.15, cx + size * 0.15, cy - size * 0.15, cx + size, cy);
  cairo_curve_to(cr, cx + size * 0.15, cy + size * 0.15, cx + size * 0.15, cy + size * 0.15, cx, cy + size);
  cairo_curve_to(cr, cx - size * 0.15, cy + size * 0.15, cx - size * 0.15, cy + size * 0.15, cx - size, cy);
  cairo_curve_to(cr, cx - size * 0.15, cy - size * 0.15, cx - size * 0.15, cy - size * 0.15, cx, cy - size);
  cairo_close_path(cr);
  SetColour(cr, colour);
  cairo_fill(cr);
}

}  // namespace assetgen
