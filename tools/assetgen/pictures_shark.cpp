/*
 * Draws the shark from vector paths, and turns it into the numbered frames the game shows. The
 * path functions only add an outline to the current path, and the caller decides whether to fill,
 * clip or stroke it. DrawShark stacks the parts from back to front around the origin, nose to the
 * right, in a space about 60 units each way. MakeSharkFrame places, turns and mirrors that one
 * drawing, so every frame has the same shark.
 */
#include <cmath>
#include <numbers>
#include <string>

#include "pictures.h"

namespace assetgen {
namespace {

constexpr Rgb kSkin = Rgb8(92, 140, 206);
constexpr Rgb kSkinLight = Rgb8(140, 186, 236);
constexpr Rgb kBelly = Rgb8(238, 244, 250);
constexpr Rgb kInk = Rgb8(24, 36, 64);
constexpr Rgb kMouth = Rgb8(170, 36, 58);
constexpr Rgb kTongue = Rgb8(236, 110, 120);
constexpr Rgb kTooth = Rgb8(255, 255, 250);

// Uses up the current path and leaves its colour, width, join and cap set on the context.
// DrawShark's outer save and restore keep these from its caller.
void Outline(cairo_t* cr, double width = 1.6) {
  SetColour(cr, kInk);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void FillAndOutline(cairo_t* cr, Rgb fill) {
  SetColour(cr, fill);
  cairo_fill_preserve(cr);
  Outline(cr);
}

// The root reaches x -19, past the body's back edge at -21, so the body painted later covers the
// joint.
void TailPath(cairo_t* cr) {
  cairo_move_to(cr, -20, -6);
  cairo_curve_to(cr, -24, -12, -27, -18, -29.5, -24);
  cairo_curve_to(cr, -26, -12, -25, -6, -25, -2);
  cairo_curve_to(cr, -26, 4, -27, 9, -29, 13);
  cairo_curve_to(cr, -25, 10, -22, 6, -19, 3);
  cairo_close_path(cr);
}

void DorsalFinPath(cairo_t* cr) {
  cairo_move_to(cr, 4, -12);
  cairo_curve_to(cr, -2, -18, -8, -24, -15, -28);
  cairo_curve_to(cr, -14, -22, -14, -16, -13, -10);
  cairo_close_path(cr);
}

// Unlike the tail and the dorsal fin, this one is painted after the body and lies on top of its
// side.
void PectoralFinPath(cairo_t* cr) {
  cairo_move_to(cr, 2, 14);
  cairo_curve_to(cr, -2, 19, -6, 23, -12, 26);
  cairo_curve_to(cr, -10, 21, -9, 17, -8, 13);
  cairo_close_path(cr);
}

// Head to tail, with the open mouth cut out between the nose tip (30, 16),
// the jaw hinge (13, 15) and the chin tip (20, 30).
void BodyPath(cairo_t* cr) {
  cairo_move_to(cr, -21, -6);
  cairo_curve_to(cr, -12, -12, 0, -14, 10, -11);
  cairo_curve_to(cr, 20, -8, 27, 0, 29, 9);
  cairo_curve_to(cr, 30, 12, 30.5, 14, 30, 16);
  cairo_curve_to(cr, 24, 16, 18, 15, 13, 15);
  cairo_curve_to(cr, 16, 20, 19, 25, 20, 30);
  cairo_curve_to(cr, 14, 29, 8, 25, 3, 20);
  cairo_curve_to(cr, -6, 15, -14, 9, -21, 3);
  cairo_close_path(cr);
}

// Only the wavy upper edge is meant to show. The rest runs well outside the body, so this shape
// needs the body as a clip.
void BellyPath(cairo_t* cr) {
  cairo_move_to(cr, 30, 6);
  cairo_curve_to(cr, 20, 8, 10, 6, 0, 8);
  cairo_curve_to(cr, -8, 9, -16, 5, -24, 0);
  cairo_line_to(cr, -24, 30);
  cairo_line_to(cr, 32, 32);
  cairo_close_path(cr);
}

// Nose tip, hinge and chin tip are the same three points as in BodyPath; move them in both or the
// mouth parts from its cut-out.
void MouthPath(cairo_t* cr) {
  cairo_move_to(cr, 30, 16);
  cairo_line_to(cr, 13, 15);
  cairo_line_to(cr, 20, 30);
  cairo_curve_to(cr, 25, 27, 29, 22, 30, 16);
  cairo_close_path(cr);
}

void Teeth(cairo_t* cr) {
  SetColour(cr, kTooth);
  for (double t : {0.25, 0.5, 0.75}) {  // upper jaw, from hinge to nose
    // The point slides along the line from hinge to nose: at 0.5 it is (21.5, 15.5), and the tooth
    // there hangs down to y 19.
    const double x = 13 + 17 * t, y = 15 + t;
    cairo_move_to(cr, x - 2, y);
    cairo_line_to(cr, x + 2, y);
    cairo_line_to(cr, x, y + 3.5);
    cairo_close_path(cr);
  }
  for (double t : {0.4, 0.75}) {  // lower jaw, from hinge to chin tip
    // Here the line runs from hinge to chin, so 0.4 gives (15.8, 21). These teeth point right,
    // into the opening.
    const double x = 13 + 7 * t, y = 15 + 15 * t;
    cairo_move_to(cr, x + 1.6, y - 1.5);
    cairo_line_to(cr, x - 0.6, y + 2.2);
    cairo_line_to(cr, x + 3.8, y + 0.8);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
}

void Eye(cairo_t* cr) {
  const double pi = std::numbers::pi;
  cairo_arc(cr, 15, -1.5, 4.6, 0, 2 * pi);
  SetColour(cr, kTooth);
  cairo_fill_preserve(cr);
  Outline(cr, 1.2);
  cairo_arc(cr, 16.2, -1, 2.7, 0, 2 * pi);
  SetColour(cr, Rgb8(16, 20, 32));
  cairo_fill(cr);
  cairo_arc(cr, 17.1, -2.1, 1.0, 0, 2 * pi);
  SetColour(cr, kTooth);
  cairo_fill(cr);
}

void GillsAndCheek(cairo_t* cr) {
  for (int i = 0; i < 3; ++i) {
    const double x = 0 + 3.2 * i;
    cairo_move_to(cr, x, -2);
    cairo_curve_to(cr, x + 1.5, 1, x + 1.5, 4, x, 7);
  }
  SetColour(cr, kInk, 0.7);
  cairo_set_line_width(cr, 1.1);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, 21, 6);
  // Squashes the circle to a cheek 3.2 by 1.92 in radius; the path keeps that shape after the
  // restore.
  cairo_scale(cr, 1.0, 0.6);
  cairo_arc(cr, 0, 0, 3.2, 0, 2 * std::numbers::pi);
  cairo_restore(cr);
  SetColour(cr, Rgb8(250, 150, 170), 0.8);
  cairo_fill(cr);
}

}  // namespace

// The current path must be empty on entry, as cairo_save does not set it aside and the tail would
// be filled along with it.
void DrawShark(cairo_t* cr) {
  cairo_save(cr);
  TailPath(cr);
  FillAndOutline(cr, kSkin);
  DorsalFinPath(cr);
  FillAndOutline(cr, kSkin);
  // The inside of the mouth goes under the body. The tongue's left edge is at x 15.5, behind the
  // jaw line, and the body hides that overlap.
  MouthPath(cr);
  SetColour(cr, kMouth);
  cairo_fill(cr);
  cairo_arc(cr, 19, 24, 3.5, 0, 2 * std::numbers::pi);
  SetColour(cr, kTongue);
  cairo_fill(cr);
  Teeth(cr);

  BodyPath(cr);
  // The shading runs from y -14 to 10; below that the plain skin colour carries on.
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, -14, 0, 10);
  cairo_pattern_add_color_stop_rgb(shade, 0, kSkinLight.r, kSkinLight.g, kSkinLight.b);
  cairo_pattern_add_color_stop_rgb(shade, 1, kSkin.r, kSkin.g, kSkin.b);
  cairo_set_source(cr, shade);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(shade);
  cairo_save(cr);
  // Clipping uses up the path that the fill preserved, so the body is built again for its outline.
  // The inner restore lifts the clip first, or the outer half of that line would be cut off.
  cairo_clip(cr);
  BellyPath(cr);
  SetColour(cr, kBelly);
  cairo_fill(cr);
  cairo_restore(cr);
  BodyPath(cr);
  Outline(cr);

  MouthPath(cr);
  Outline(cr, 1.3);
  PectoralFinPath(cr);
  FillAndOutline(cr, kSkin);
  GillsAndCheek(cr);
  Eye(cr);
  cairo_restore(cr);
}

Picture MakeSharkFrame(const SharkPose& pose) {
  const int size = SharkFrameSize(pose.sector);
  Picture picture{"same" + std::to_string(pose.frame) + ".bmp", Canvas(size, size), KeyColour::Black};
  cairo_t* cr = picture.canvas.Cr();
  cairo_translate(cr, size / 2.0, size / 2.0);
  // Cairo applies the last transform to the drawing first: mirror, then turn, then move to the
  // centre. Sector 2 is a quarter turn, so the nose points down, or up when direction is 1.
  cairo_rotate(cr, pose.sector * std::numbers::pi / 4);  // clockwise on screen
  if (pose.direction == 1) cairo_scale(cr, -1, 1);
  DrawShark(cr);
  return picture;
}

}  // namespace assetgen
