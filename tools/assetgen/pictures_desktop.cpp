/*
 * Draws the pictures used outside the game's own screens: a credit strip of 300 by 42 and the
 * program icons. DrawIcon holds the one icon design, on a 64 by 64 grid, and adds a badge for the
 * settings or study program. MakeIcon scales that design onto a bitmap of the wanted size, and
 * MakeScalableIcon records the same drawing as SVG text, so a change to DrawIcon reaches both. The
 * shark comes from DrawShark, which draws around the origin and so needs a translate and scale
 * first.
 */
#include <cairo-svg.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "lettering.h"
#include "pictures.h"

namespace assetgen {
namespace {

constexpr double kPi = std::numbers::pi;
const std::string kBold = std::string(kFontFamily) + " Bold";

void Ball(cairo_t* cr, double cx, double cy, double r, Rgb light, Rgb dark) {
  // The light spot sits a third of the radius up and left. Its far edge is about 0.6 r from the
  // centre, inside the outer circle, so the gradient covers the whole ball.
  cairo_pattern_t* shade = cairo_pattern_create_radial(cx - r / 3, cy - r / 3, r / 8, cx, cy, r);
  cairo_pattern_add_color_stop_rgb(shade, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(shade, 1, dark.r, dark.g, dark.b);
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_set_source(cr, shade);
  cairo_fill(cr);
  cairo_pattern_destroy(shade);
}

// A gear in the corner marks the settings program's icon.
void Gear(cairo_t* cr, double cx, double cy, double r) {
  // Each tooth takes four of the 32 points, two on the outer radius and two at 0.76 of it. The
  // points start at the top and run clockwise on screen.
  const int teeth = 8;
  cairo_new_sub_path(cr);
  for (int i = 0; i < teeth * 4; ++i) {
    const double a = 2 * kPi * i / (teeth * 4);
    const double rr = (i % 4 < 2) ? r : r * 0.76;
    cairo_line_to(cr, cx + rr * std::sin(a), cy - rr * std::cos(a));
  }
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  // The hole runs against the direction of the teeth, so the default winding rule leaves it
  // unfilled. With cairo_arc it would be filled in.
  cairo_arc_negative(cr, cx, cy, r * 0.32, 2 * kPi, 0);
  SetColour(cr, Rgb8(250, 200, 60));
  cairo_fill_preserve(cr);
  SetColour(cr, Rgb8(24, 36, 64));
  cairo_set_line_width(cr, r * 0.1);
  cairo_stroke(cr);
}

// An open study book in the corner marks the study program's icon: ruled
// pages, the round's characters on the left, a red tick on the right.
void StudyBook(cairo_t* cr, double cx, double cy, double w) {
  const double h = w * 0.62, half = w / 2;
  // The side is -1 for the left page and 1 for the right, which mirrors every x around the spine
  // at cx.
  const auto page = [&](double side) {
    cairo_move_to(cr, cx, cy - h * 0.38);
    cairo_curve_to(cr, cx + side * half * 0.4, cy - h * 0.56, cx + side * half * 0.8, cy - h * 0.52,
                   cx + side * half, cy - h * 0.44);
    cairo_line_to(cr, cx + side * half, cy + h * 0.5);
    cairo_curve_to(cr, cx + side * half * 0.8, cy + h * 0.42, cx + side * half * 0.4, cy + h * 0.44, cx,
                   cy + h * 0.6);
    cairo_close_path(cr);
  };
  for (double side : {-1.0, 1.0}) {
    page(side);
    SetColour(cr, Rgb8(255, 250, 232));
    cairo_fill_preserve(cr);
    SetColour(cr, Rgb8(24, 36, 64));
    cairo_set_line_width(cr, w * 0.055);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
  // Ruled lines on the left page.
  SetColour(cr, Rgb8(90, 140, 210));
  cairo_set_line_width(cr, w * 0.04);
  for (int i = 0; i < 3; ++i) {
    // For a book 32 wide, h is 19.84 and the three lines start about 3.2 above, 1.2 below and 5.6
    // below the centre.
    const double y = cy - h * 0.16 + i * h * 0.22;
    cairo_move_to(cr, cx - half * 0.78, y);
    cairo_line_to(cr, cx - half * 0.18, y + h * 0.03);
    cairo_stroke(cr);
  }
  // A red tick on the right page: the idiom learnt.
  SetColour(cr, Rgb8(220, 40, 50));
  cairo_set_line_width(cr, w * 0.09);
  // The round cap and join stay set on the context after this returns. DrawIcon calls this last,
  // so no other part of the icon picks them up.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, cx + half * 0.26, cy + h * 0.02);
  cairo_line_to(cr, cx + half * 0.46, cy + h * 0.24);
  cairo_line_to(cr, cx + half * 0.82, cy - h * 0.26);
  cairo_stroke(cr);
}

}  // namespace

Canvas MakeCredit() {
  Canvas canvas(300, 42);
  cairo_t* cr = canvas.Cr();
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 42);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.86, 0.95, 1.0);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.62, 0.84, 0.97);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  // Waves along the bottom.
  cairo_move_to(cr, 0, 36);
  // Each wave is 12 wide, so 25 of them span the 300 pixels exactly and the next line drops
  // straight down the right edge. The crests rise 3 above the baseline, three quarters of the
  // control points' 4.
  for (int i = 0; i < 25; ++i) cairo_rel_curve_to(cr, 4, -4, 8, -4, 12, 0);
  cairo_line_to(cr, 300, 42);
  cairo_line_to(cr, 0, 42);
  cairo_close_path(cr);
  SetColour(cr, Rgb8(60, 140, 220), 0.7);
  cairo_fill(cr);

  cairo_save(cr);
  cairo_translate(cr, 24, 21);
  // The shark is about 60 units across; at 0.55 it spans roughly x 8 to 41, clear of the text that
  // starts at 52.
  cairo_scale(cr, 0.55, 0.55);
  DrawShark(cr);
  cairo_restore(cr);
  Ball(cr, 274, 14, 8, Rgb8(255, 250, 200), Rgb8(240, 190, 40));
  Ball(cr, 288, 27, 6, Rgb8(255, 170, 170), Rgb8(200, 30, 60));
  DrawText(cr, {FontAt(kBold, 19), Rgb8(24, 50, 110), Rgb8(255, 255, 255), 4}, "ぬらりこ", 52, 5);
  DrawText(cr, {FontAt(kBold, 12), Rgb8(24, 50, 110), Rgb8(255, 255, 255), 3}, "© Nurariko Team", 146, 8);
  DrawText(cr, {FontAt(std::string(kFontFamily), 10), Rgb8(40, 70, 120), {}, 0},
           "四字熟語シューティングクイズ", 146, 24);
  return canvas;
}

namespace {

// Draws the icon on a 64 by 64 grid; the caller scales it.
void DrawIcon(cairo_t* cr, IconOf program) {
  // A round pool with a ball and the shark.
  cairo_arc(cr, 32, 32, 30, 0, 2 * kPi);
  cairo_pattern_t* water = cairo_pattern_create_radial(26, 24, 4, 32, 32, 30);
  cairo_pattern_add_color_stop_rgb(water, 0, 0.35, 0.78, 0.92);
  cairo_pattern_add_color_stop_rgb(water, 1, 0.08, 0.36, 0.66);
  cairo_set_source(cr, water);
  // The circle is kept so that the same path can be stroked as the rim. The rim reaches 31.25 from
  // the centre, just inside the 64 grid.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(water);
  SetColour(cr, Rgb8(16, 34, 70));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  Ball(cr, 46, 46, 8, Rgb8(255, 250, 200), Rgb8(240, 180, 30));
  cairo_save(cr);
  cairo_translate(cr, 28, 28);
  cairo_scale(cr, 0.72, 0.72);
  DrawShark(cr);
  cairo_restore(cr);
  // The badge is painted last because it lies over the ball in the same corner. Another program
  // value gets the plain icon.
  if (program == IconOf::Settings) Gear(cr, 49, 49, 13);
  if (program == IconOf::Study) StudyBook(cr, 46, 48, 32);
}

}  // namespace

Canvas MakeIcon(int size, IconOf program) {
  Canvas canvas(size, size);
  cairo_t* cr = canvas.Cr();
  // The scale applies to line widths too: at size 32 the rim of 2.5 comes out 1.25 wide.
  cairo_scale(cr, size / 64.0, size / 64.0);
  DrawIcon(cr, program);
  return canvas;
}

std::string MakeScalableIcon(IconOf program) {
  std::string svg;
  // The surface writes into svg through the pointer, so the string must outlive it.
  cairo_surface_t* surface = cairo_svg_surface_create_for_stream(AppendToString, &svg, 64, 64);
  // Unitless sizes: icon themes read them as pixels, and scale the whole.
  cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_USER);
  cairo_t* cr = cairo_create(surface);
  DrawIcon(cr, program);
  // The order matters: the context lets go of the surface, finishing writes out the rest of the
  // document, and only then does the status cover those writes. It is read before the surface is
  // released, and the throw comes after, so a failure leaks nothing.
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(std::string("SVG icon: ") + cairo_status_to_string(status));
  return svg;
}

}  // namespace assetgen
