/*
 * Wraps a cairo image surface and supplies the path, colour and text helpers for drawing on it.
 * RoundedRect, StarPath and TextPathCentred only add to the current path, and the caller then
 * fills or strokes it. Text goes through MakeLayout, which fixes the font options and measures the
 * ink box, so measuring and drawing agree on the same extents.
 */
#include "canvas.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>

namespace assetgen {

const char kFontFamily[] = "IPAPGothic";

// A t of 0 gives a and 1 gives b; values outside that range are not clamped and run past the two
// colours.
Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Cairo reports a failed creation through the surface's status, not a null pointer, so the status
// is checked before a context is made. Copies of a Canvas share the same surface and context, so
// drawing on one shows in the other.
Canvas::Canvas(int width, int height) : width_(width), height_(height) {
  surface_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
  if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot create a drawing surface");
  cr_.reset(cairo_create(surface_.get()), cairo_destroy);
}

// A pixel is one 32-bit number in the machine's byte order, with alpha in the top byte. Rows are
// stepped by the stride, which cairo may make longer than width * 4. The caller keeps x and y
// inside the surface.
std::uint32_t Canvas::Pixel(int x, int y) const {
  cairo_surface_flush(surface_.get());
  const unsigned char* data = cairo_image_surface_get_data(surface_.get());
  const int stride = cairo_image_surface_get_stride(surface_.get());
  return *reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride + std::size_t(x) * 4);
}

cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void SetColour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// Cairo joins each arc to the one before with a straight line, which draws the sides. The new
// sub-path keeps a line from running in from an earlier current point.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  const double pi = std::numbers::pi;
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - radius, y + radius, radius, -pi / 2, 0);
  cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, pi / 2);
  cairo_arc(cr, x + radius, y + h - radius, radius, pi / 2, pi);
  cairo_arc(cr, x + radius, y + radius, radius, pi, 3 * pi / 2);
  cairo_close_path(cr);
}

// Corners alternate between the outer and inner radius, so 8 points give 16 corners, 22.5 degrees
// apart. Sine for x and minus cosine for y make angle 0 point up and larger angles turn clockwise.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < 2 * points; ++i) {
    const double a = turn + std::numbers::pi * i / points;
    const double r = (i % 2 == 0) ? outer : inner;
    cairo_line_to(cr, cx + r * std::sin(a), cy - r * std::cos(a));
  }
  cairo_close_path(cr);
}

namespace {

// Owns one reference to the pango layout and drops it when destroyed, so it is passed by
// unique_ptr and must not be copied.
struct Layout {
  PangoLayout* layout;
  PangoRectangle ink, logical;
  ~Layout() { g_object_unref(layout); }
};

// Hinting and subpixel positions off: the same text gives the same pixels
// whatever the machine's font settings say.
std::unique_ptr<Layout> MakeLayout(cairo_t* cr, const std::string& font, const std::string& text) {
  auto result = std::make_unique<Layout>();
  result->layout = pango_cairo_create_layout(cr);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(pango_layout_get_context(result->layout), options);
  cairo_font_options_destroy(options);
  // The layout has to be told that its context changed, or it may keep results made with the
  // earlier font options.
  pango_layout_context_changed(result->layout);
  PangoFontDescription* desc = pango_font_description_from_string(font.c_str());
  pango_layout_set_font_description(result->layout, desc);
  pango_font_description_free(desc);
  pango_layout_set_text(result->layout, text.c_str(), -1);
  pango_layout_get_pixel_extents(result->layout, &result->ink, &result->logical);
  return result;
}

}  // namespace

TextSize MeasureText(cairo_t* cr, const std::string& font, const std::string& text) {
  auto l = MakeLayout(cr, font, text);
  return {double(l->ink.width), double(l->ink.height)};
}

void DrawText(cairo_t* cr, const TextStyle& style, const std::string& text, double x, double y) {
  auto l = MakeLayout(cr, style.font, text);
  cairo_save(cr);
  // Pango draws from the layout's origin, not from the ink. With ink at (2, 5) and a target of
  // (100, 50), the origin goes to (98, 45).
  cairo_move_to(cr, x - l->ink.x, y - l->ink.y);
  if (style.outlineWidth > 0) {
    // The stroke is centred on the glyph edge, so half its width shows outside and the fill drawn
    // next covers the inner half. Stroking also clears the path and the current point, hence the
    // second move.
    pango_cairo_layout_path(cr, l->layout);
    SetColour(cr, style.outline);
    cairo_set_line_width(cr, style.outlineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, x - l->ink.x, y - l->ink.y);
  }
  SetColour(cr, style.fill);
  pango_cairo_show_layout(cr, l->layout);
  cairo_restore(cr);
}

void DrawTextCentred(cairo_t* cr, const TextStyle& style, const std::string& text, double cx, double cy) {
  const TextSize size = MeasureText(cr, style.font, text);
  DrawText(cr, style, text, cx - size.width / 2, cy - size.height / 2);
}

void TextPathCentred(cairo_t* cr, const std::string& font, const std::string& text, double cx, double cy) {
  auto l = MakeLayout(cr, font, text);
  cairo_move_to(cr, cx - l->ink.width / 2.0 - l->ink.x, cy - l->ink.height / 2.0 - l->ink.y);
  pango_cairo_layout_path(cr, l->layout);
}

}  // namespace assetgen
