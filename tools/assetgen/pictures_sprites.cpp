/*
 * Draws the small sprites: bullet, aiming mark, right and wrong marks, gauge and two explosions.
 * Each Make function paints one picture on its own canvas, keyed on black, and MakeSprites
 * collects them. The helpers share cairo's current path: some only add to it, others fill or
 * stroke and so empty it for the next shape. The explosions take their uneven edges from a Random
 * started with a fixed seed inside each drawing.
 */
#include <cmath>
#include <numbers>

#include "pictures.h"
#include "random.h"

namespace assetgen {
namespace {

constexpr double kPi = std::numbers::pi;

// Starts a new sub-path, so circles can gather in one path with no line joining them; Puff depends
// on this.
void Circle(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
}

Picture MakeBullet() {
  Picture picture{"tama.bmp", Canvas(10, 10), KeyColour::Black};
  cairo_t* cr = picture.canvas.Cr();
  // The bright spot is one pixel up and left of the centre, which makes the bullet look lit from
  // there.
  cairo_pattern_t* glow = cairo_pattern_create_radial(4, 4, 0.5, 5, 5, 5);
  cairo_pattern_add_color_stop_rgb(glow, 0, 1, 1, 0.9);
  cairo_pattern_add_color_stop_rgb(glow, 0.5, 1, 0.85, 0.25);
  cairo_pattern_add_color_stop_rgb(glow, 1, 0.95, 0.4, 0.1);
  Circle(cr, 5, 5, 4.8);
  cairo_set_source(cr, glow);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  return picture;
}

Picture MakeTarget() {
  Picture picture{"target.bmp", Canvas(32, 32), KeyColour::Black};
  cairo_t* cr = picture.canvas.Cr();
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int pass = 0; pass < 2; ++pass) {  // a dark halo, then the red mark
    if (pass == 0) {
      SetColour(cr, Rgb8(20, 20, 30));
      cairo_set_line_width(cr, 4.5);
    } else {
      SetColour(cr, Rgb8(255, 70, 70));
      cairo_set_line_width(cr, 2.2);
    }
    // Ring and arms are built again in each pass because stroking clears the path. The halo is 2.3
    // wider than the red line, so 1.15 of it shows on either side.
    Circle(cr, 16, 16, 11);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
      const double a = i * kPi / 2;
      // Each arm runs from 6 to 14.5 from the centre and so crosses the ring at 11, leaving the
      // middle open for the white dot.
      cairo_move_to(cr, 16 + 6 * std::sin(a), 16 - 6 * std::cos(a));
      cairo_line_to(cr, 16 + 14.5 * std::sin(a), 16 - 14.5 * std::cos(a));
    }
    cairo_stroke(cr);
  }
  Circle(cr, 16, 16, 1.8);
  SetColour(cr, Rgb8(255, 255, 255));
  cairo_fill(cr);
  return picture;
}

// Strokes the current path in `colour`, over a wider white rim that keeps the
// mark readable on any background.
void StrokeWithWhiteRim(cairo_t* cr, Rgb colour, double width, double rimWidth) {
  SetColour(cr, Rgb8(255, 255, 255));
  cairo_set_line_width(cr, rimWidth);
  // The path must survive this stroke for the coloured one. The rim that stays visible is half the
  // difference of the widths: 1.75 for the circle and 2 for the cross.
  cairo_stroke_preserve(cr);
  SetColour(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

Picture MakeMaru() {
  Picture picture{"maru.bmp", Canvas(34, 34), KeyColour::Black};
  cairo_t* cr = picture.canvas.Cr();
  // Radius 12.5 plus half the rim's 9 makes 17, exactly half the canvas, so a larger ring or rim
  // would be cut off.
  Circle(cr, 17, 17, 12.5);
  StrokeWithWhiteRim(cr, Rgb8(232, 36, 48), 5.5, 9);
  return picture;
}

Picture MakeBatu() {
  Picture picture{"batu.bmp", Canvas(34, 34), KeyColour::Black};
  cairo_t* cr = picture.canvas.Cr();
  cairo_move_to(cr, 7, 7);
  cairo_line_to(cr, 27, 27);
  cairo_move_to(cr, 27, 7);
  cairo_line_to(cr, 7, 27);
  // The cap must be set before the strokes. With the 10 wide rim, the round ends reach 5 past each
  // end point, to 2 from the edge.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  StrokeWithWhiteRim(cr, Rgb8(40, 90, 230), 6, 10);
  return picture;
}

// Only the size counts: the game repaints the gauge from the shark's health.
Picture MakeGauge() {
  Picture picture{"gage.bmp", Canvas(106, 20), KeyColour::Black};
  cairo_t* cr = picture.canvas.Cr();
  SetColour(cr, Rgb8(0, 255, 0));
  cairo_paint(cr);
  // The inside is 100 wide, 40 red and 60 dark, within a green border of 3: 3 + 100 + 3 gives the
  // 106 of the canvas, and 3 + 14 + 3 its 20.
  cairo_rectangle(cr, 3, 3, 40, 14);
  SetColour(cr, Rgb8(255, 0, 0));
  cairo_fill(cr);
  cairo_rectangle(cr, 43, 3, 60, 14);
  SetColour(cr, Rgb8(8, 8, 8));
  cairo_fill(cr);
  return picture;
}

// A burst of flame: jagged outer star, hot core, a few sparks.
void Burst(cairo_t* cr, double cx, double cy, double radius, std::uint32_t seed) {
  Random random(seed);
  const int spikes = 11;
  cairo_new_sub_path(cr);
  for (int i = 0; i < 2 * spikes; ++i) {
    // The points are about 0.286 radians apart and each shifts by at most 0.08, so neighbours
    // cannot change places and the outline never crosses itself.
    const double a = kPi * i / spikes + random.Range(-0.08, 0.08);
    // Even points are spikes and odd ones the notches between. The ranges do not overlap, so the
    // star stays jagged whatever the generator gives.
    const double r = (i % 2 == 0) ? radius * random.Range(0.85, 1.0) : radius * random.Range(0.5, 0.62);
    cairo_line_to(cr, cx + r * std::sin(a), cy - r * std::cos(a));
  }
  cairo_close_path(cr);
  SetColour(cr, Rgb8(230, 60, 30));
  cairo_fill(cr);
  StarPath(cr, cx, cy, radius * 0.72, radius * 0.42, 9, 0.2);
  SetColour(cr, Rgb8(255, 150, 30));
  cairo_fill(cr);
  // The gradient ends a little outside the disc drawn with it, 0.45 against 0.42 of the radius, so
  // the rim stops just short of the last colour.
  cairo_pattern_t* core = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius * 0.45);
  cairo_pattern_add_color_stop_rgb(core, 0, 1, 1, 0.92);
  cairo_pattern_add_color_stop_rgb(core, 1, 1, 0.86, 0.3);
  Circle(cr, cx, cy, radius * 0.42);
  cairo_set_source(cr, core);
  cairo_fill(cr);
  cairo_pattern_destroy(core);
}

Picture MakeExplosion() {
  Picture picture{"bakuhatu.bmp", Canvas(40, 40), KeyColour::Black};
  Burst(picture.canvas.Cr(), 20, 20, 19.5, 3);
  return picture;
}

// A puffy cloud: a disc ringed by bumps, all of one colour.
void Puff(cairo_t* cr, double cx, double cy, double radius, Rgb colour, Random& random) {
  // The bumps' centres lie at 0.6 to 0.7 of the radius, inside this disc, so no gap can open. All
  // the circles turn the same way and are filled together as one shape.
  Circle(cr, cx, cy, radius * 0.72);
  const int bumps = 9;
  for (int i = 0; i < bumps; ++i) {
    const double a = 2 * kPi * i / bumps + random.Range(-0.15, 0.15);
    const double d = radius * random.Range(0.6, 0.7);
    Circle(cr, cx + d * std::sin(a), cy - d * std::cos(a), radius * random.Range(0.28, 0.36));
  }
  SetColour(cr, colour);
  cairo_fill(cr);
}

Picture MakeSharkBlast() {
  Picture picture{"GOBakuhatu.bmp", Canvas(100, 100), KeyColour::Black};
  cairo_t* cr = picture.canvas.Cr();
  // One generator runs through all five puffs, so each gets bumps of its own. Adding a draw in one
  // changes those after it.
  Random random(5);
  // The puffs go from large to small, as each covers the middle of the one before. Their centres
  // drift up and left, which sets the hot core off centre.
  Puff(cr, 50, 52, 47, Rgb8(110, 104, 120), random);  // smoke
  Puff(cr, 50, 50, 40, Rgb8(214, 44, 30), random);
  Puff(cr, 49, 50, 31, Rgb8(255, 130, 30), random);
  Puff(cr, 48, 49, 21, Rgb8(255, 214, 60), random);
  Puff(cr, 47, 48, 11, Rgb8(255, 250, 220), random);
  for (int i = 0; i < 5; ++i) {  // bits of shark flying off
    const double a = i * 2 * kPi / 5 + 0.5;
    const double x = 50 + 38 * std::sin(a), y = 50 - 38 * std::cos(a);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Turning by the same angle that placed the piece makes its tip at (0, -6) point straight away
    // from the blast.
    cairo_rotate(cr, a);
    cairo_move_to(cr, 0, -6);
    cairo_line_to(cr, 4, 4);
    cairo_line_to(cr, -4, 3);
    cairo_close_path(cr);
    cairo_restore(cr);
    SetColour(cr, Rgb8(92, 140, 206));
    cairo_fill_preserve(cr);
    SetColour(cr, Rgb8(24, 36, 64));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  for (int i = 0; i < 6; ++i) {  // sparks
    const double a = i * 2 * kPi / 6 + 0.9;
    StarPath(cr, 50 + 44 * std::sin(a), 50 - 44 * std::cos(a), 5, 2, 4, a);
    SetColour(cr, Rgb8(255, 240, 120));
    cairo_fill(cr);
  }
  return picture;
}

}  // namespace

std::vector<Picture> MakeSprites() {
  // The pictures do not depend on one another, so the order here sets only the order of the list.
  std::vector<Picture> sprites;
  sprites.push_back(MakeBullet());
  sprites.push_back(MakeTarget());
  sprites.push_back(MakeMaru());
  sprites.push_back(MakeBatu());
  sprites.push_back(MakeGauge());
  sprites.push_back(MakeExplosion());
  sprites.push_back(MakeSharkBlast());
  return sprites;
}

}  // namespace assetgen
