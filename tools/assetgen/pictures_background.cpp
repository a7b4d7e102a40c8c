/*
 * Paints the 640 by 480 background: a square sea with a round arena on the left 480 pixels, and a
 * panel for answers and time on the right. MakeBackground runs the layers from back to front, each
 * painting over the last. Most layers draw through cairo and share its context, so a setting such
 * as a dash pattern lasts until it is changed; WaterAndCaustics writes the pixels itself. The
 * random layers start from fixed seeds.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "pictures.h"
#include "random.h"

namespace assetgen {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kCx = 240, kCy = 240;
// The rocks, the water and the rim all measure from this radius, so they move together when it
// changes.
constexpr double kArenaRadius = 222;

// A full-height strip shaded from `top` to `bottom`.
void FillVerticalGradient(cairo_t* cr, double x, double w, Rgb top, Rgb bottom) {
  // Both ends have the same x, so the colour changes with height alone, over the full 480 rows
  // whatever strip is filled.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 480);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, x, 0, w, 480);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so this gives up only ours.
  cairo_pattern_destroy(p);
}

void DeepSea(cairo_t* cr) { FillVerticalGradient(cr, 0, 480, Rgb8(12, 30, 62), Rgb8(6, 18, 40)); }

// Rounded rocks in the four corners outside the arena.
void Rocks(cairo_t* cr) {
  Random random(7);
  for (int i = 0; i < 70; ++i) {
    const double x = random.Range(0, 480), y = random.Range(0, 480);
    const double r = random.Range(10, 30);
    // A rock of radius 20 is dropped if its centre lies within 228 of the middle. One that is kept
    // may still reach into the circle, where the water covers it later. A dropped rock uses up
    // fewer random numbers than a kept one, so changing this test also changes the rocks after it.
    if (std::hypot(x - kCx, y - kCy) < kArenaRadius + r * 0.3) continue;
    const double shade = random.Range(0.0, 1.0);
    // The squashing ends before the stroke: the path keeps its flattened shape, but the line
    // around it has an even width.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1.0, random.Range(0.6, 0.9));
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    cairo_restore(cr);
    SetColour(cr, Mix(Rgb8(22, 48, 70), Rgb8(34, 66, 88), shade));
    cairo_fill_preserve(cr);
    SetColour(cr, Rgb8(8, 20, 34), 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
}

void Seaweed(cairo_t* cr, double x, double bottom, double height, double sway, Rgb colour) {
  cairo_move_to(cr, x, bottom);
  const int segments = 6;
  for (int i = 1; i <= segments; ++i) {
    const double t = double(i) / segments;
    // The sideways swing is multiplied by t, so the root stays put and the tip moves up to 6
    // pixels.
    cairo_line_to(cr, x + std::sin(t * 5 + sway) * 6 * t, bottom - height * t);
  }
  SetColour(cr, colour);
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void SeaweedPatches(cairo_t* cr) {
  const Rgb greens[] = {Rgb8(40, 120, 80), Rgb8(60, 150, 90), Rgb8(30, 100, 86)};
  for (int i = 0; i < 5; ++i) Seaweed(cr, 20 + i * 9, 428, 46 + 9 * (i % 3), i, greens[i % 3]);
  for (int i = 0; i < 5; ++i) Seaweed(cr, 420 + i * 10, 478, 60 + 10 * (i % 2), i * 1.7, greens[(i + 1) % 3]);
  // A negative height makes the weed hang: from 56 with height -40 the tip is at 96.
  for (int i = 0; i < 3; ++i) Seaweed(cr, 404 + i * 11, 56, -40 - 8 * i, i * 2.3, greens[i % 3]);
}

// Light rippling over the floor of the arena, drawn pixel by pixel.
void WaterAndCaustics(Canvas& canvas) {
  // Pending drawing must reach the memory before it is read here, and cairo must be told of the
  // change afterwards, or it may go on using older contents.
  cairo_surface_flush(canvas.Surface());
  unsigned char* data = cairo_image_surface_get_data(canvas.Surface());
  const int stride = cairo_image_surface_get_stride(canvas.Surface());
  const Rgb centre = Rgb8(52, 156, 200), rim = Rgb8(22, 88, 150);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 480; ++x) {
      // The half pixel measures from the pixel's centre, so the circle is even on all sides.
      const double d = std::hypot(x + 0.5 - kCx, y + 0.5 - kCy);
      if (d > kArenaRadius) continue;
      // The power keeps the centre colour spread wide: halfway out, the mix is only about 0.33
      // towards the rim colour.
      Rgb c = Mix(centre, rim, std::pow(d / kArenaRadius, 1.6));
      const double v = std::sin(x * 0.045 + std::sin(y * 0.031) * 2.0) +
                       std::sin(y * 0.052 + std::sin(x * 0.027) * 2.2) + std::sin((x + y) * 0.021);
      // Bright only where the sine is close to zero, which gives thin lines: a sine of 0.1 yields
      // 0.43, one of 0.5 only 0.004.
      const double caustic = std::pow(1.0 - std::fabs(std::sin(v * 1.4)), 8.0);
      c = Mix(c, Rgb8(200, 245, 255), caustic * 0.22);
      // At a distance of 221.4 the pixel takes 0.6 of the water and 0.4 of what was painted there
      // before.
      const double edge = std::clamp(kArenaRadius - d, 0.0, 1.0);  // soft rim pixel
      // The stride counts bytes, so it is added before the cast; x then counts whole pixels.
      auto* out = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride) + x;
      const unsigned r0 = (*out >> 16) & 0xFF, g0 = (*out >> 8) & 0xFF, b0 = *out & 0xFF;
      auto blend = [edge](double v1, unsigned v0) {
        return unsigned(std::lround(v0 + (v1 * 255 - v0) * edge));
      };
      *out = 0xFF000000u | (blend(c.r, r0) << 16) | (blend(c.g, g0) << 8) | blend(c.b, b0);
    }
  cairo_surface_mark_dirty(canvas.Surface());
}

void ArenaDecor(cairo_t* cr) {
  // The shark's lane.
  cairo_arc(cr, kCx, kCy, 180, 0, 2 * kPi);
  const double dash[] = {6, 10};
  cairo_set_dash(cr, dash, 2, 0);
  SetColour(cr, Rgb8(255, 255, 255), 0.16);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Back to solid lines, or the circles stroked later would be dashed too.
  cairo_set_dash(cr, nullptr, 0, 0);
  // A faint star rose in the middle.
  StarPath(cr, kCx, kCy, 70, 22, 8);
  SetColour(cr, Rgb8(255, 255, 255), 0.07);
  cairo_fill(cr);
  cairo_arc(cr, kCx, kCy, 40, 0, 2 * kPi);
  SetColour(cr, Rgb8(255, 255, 255), 0.10);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Bubbles drifting up.
  Random random(11);
  for (int i = 0; i < 40; ++i) {
    // The square root spreads the bubbles evenly over the area. A draw of 0.25 gives distance 100,
    // half the radius, and that inner circle holds a quarter of the area.
    const double a = random.Range(0, 2 * kPi), d = std::sqrt(random.Unit()) * 200;
    const double r = random.Range(1.5, 4.5);
    cairo_arc(cr, kCx + d * std::sin(a), kCy + d * std::cos(a), r, 0, 2 * kPi);
    SetColour(cr, Rgb8(230, 250, 255), 0.28);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
}

void ArenaRim(cairo_t* cr) {
  cairo_arc(cr, kCx, kCy, kArenaRadius + 3, 0, 2 * kPi);
  SetColour(cr, Rgb8(18, 52, 84));
  cairo_set_line_width(cr, 9);
  cairo_stroke(cr);
  cairo_arc(cr, kCx, kCy, kArenaRadius - 1, 0, 2 * kPi);
  SetColour(cr, Rgb8(140, 214, 240), 0.7);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  for (int i = 0; i < 24; ++i) {
    // 24 dots, 15 degrees apart, starting at the top.
    const double a = i * kPi / 12;
    cairo_arc(cr, kCx + (kArenaRadius + 3) * std::sin(a), kCy - (kArenaRadius + 3) * std::cos(a), 2.2, 0,
              2 * kPi);
    SetColour(cr, Rgb8(120, 190, 220), 0.8);
    cairo_fill(cr);
  }
}

void Panel(cairo_t* cr) {
  FillVerticalGradient(cr, 480, 160, Rgb8(20, 40, 78), Rgb8(12, 26, 54));
  // The dividing line takes the last two columns of the sea side, so the panel keeps its full 160
  // pixels.
  cairo_rectangle(cr, 478, 0, 2, 480);
  SetColour(cr, Rgb8(90, 150, 200), 0.6);
  cairo_fill(cr);
}

// The tray of one answer row: the mark's place left of the slots, then the
// four slots 35 pixels apart.
void AnswerTray(cairo_t* cr, double top) {
  // For top 48 the box runs from 44 to 86 and from x 441 to 623.
  RoundedRect(cr, 441, top - 4, 182, 42, 9);
  SetColour(cr, Rgb8(4, 12, 28), 0.55);
  cairo_fill_preserve(cr);
  SetColour(cr, Rgb8(110, 170, 220), 0.5);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  for (int i = 0; i < 4; ++i) {
    // Slot centres fall at x 497, 532, 567 and 602. The first slot begins at 481, which leaves 40
    // pixels of the tray for the mark.
    const double cx = 480 + 35 * i + 17, cy = top + 17;
    cairo_arc(cr, cx, cy, 16, 0, 2 * kPi);
    SetColour(cr, Rgb8(10, 30, 60));
    cairo_fill_preserve(cr);
    SetColour(cr, Rgb8(120, 180, 230), 0.45);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
}

void TimeAndGaugeLabels(cairo_t* cr) {
  RoundedRect(cr, 484, 304, 152, 24, 7);
  SetColour(cr, Rgb8(4, 12, 28), 0.55);
  cairo_fill(cr);
  // With outline width 0, DrawText skips the outline, so its empty colour is not used.
  const TextStyle label{std::string(kFontFamily) + " Bold 12px", Rgb8(170, 210, 240), {}, 0};
  DrawText(cr, label, "のこり時間", 490, 311);
  RoundedRect(cr, 2, 430, 112, 44, 7);
  SetColour(cr, Rgb8(4, 12, 28), 0.6);
  cairo_fill(cr);
  DrawText(cr, label, "サメの体力", 7, 434);
}

}  // namespace

Picture MakeBackground() {
  Picture picture{"Haikei.bmp", Canvas(640, 480), KeyColour::Black};
  cairo_t* cr = picture.canvas.Cr();
  DeepSea(cr);
  Rocks(cr);
  SeaweedPatches(cr);
  // Comes after the sea, since it blends its edge with the pixels already there, and before the
  // decor, which it would otherwise paint over.
  WaterAndCaustics(picture.canvas);
  ArenaDecor(cr);
  ArenaRim(cr);
  Panel(cr);
  AnswerTray(cr, 48);
  AnswerTray(cr, 183);
  TimeAndGaugeLabels(cr);
  return picture;
}

}  // namespace assetgen
