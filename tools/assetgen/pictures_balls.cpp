#include <numbers>
#include <string>

#include "pictures.h"

namespace assetgen {
namespace {

struct BallColours {
  Rgb light, base, dark;
};

// Characters are written black on balls 0 and 1 and white on 2 and 3, so the
// first two are light and the last two deep.
constexpr BallColours kBallColours[4] = {
    {Rgb8(255, 252, 210), Rgb8(255, 222, 90), Rgb8(214, 150, 20)},   // lemon
    {Rgb8(235, 255, 240), Rgb8(150, 236, 170), Rgb8(60, 170, 100)},  // mint
    {Rgb8(236, 84, 96), Rgb8(200, 34, 54), Rgb8(112, 8, 28)},        // crimson
    {Rgb8(150, 96, 224), Rgb8(104, 46, 180), Rgb8(48, 14, 104)},     // violet
};

constexpr int kBallSize = 34;

Picture MakeBall(int index) {
  Picture picture{"ball" + std::to_string(index) + ".bmp", Canvas(kBallSize, kBallSize), KeyColour::Blue};
  cairo_t* cr = picture.canvas.Cr();
  const BallColours& c = kBallColours[index];
  const double centre = kBallSize / 2.0, radius = kBallSize / 2.0 - 0.6;
  // Lit from the lower right, so the character's corner keeps the ball's own
  // colour and white or black type reads on it.
  cairo_pattern_t* shade = cairo_pattern_create_radial(centre + 5, centre + 6, 2, centre, centre, radius);
  cairo_pattern_add_color_stop_rgb(shade, 0, c.light.r, c.light.g, c.light.b);
  cairo_pattern_add_color_stop_rgb(shade, 0.55, c.base.r, c.base.g, c.base.b);
  cairo_pattern_add_color_stop_rgb(shade, 1, c.dark.r, c.dark.g, c.dark.b);
  cairo_arc(cr, centre, centre, radius, 0, 2 * std::numbers::pi);
  cairo_set_source(cr, shade);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(shade);
  SetColour(cr, Mix(c.dark, Rgb8(0, 0, 0), 0.3));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // A small shine on the lower right, away from the character at the top left.
  cairo_save(cr);
  cairo_translate(cr, 26, 27);
  cairo_rotate(cr, -0.8);
  cairo_scale(cr, 1.0, 0.45);
  cairo_arc(cr, 0, 0, 3.2, 0, 2 * std::numbers::pi);
  cairo_restore(cr);
  SetColour(cr, Rgb8(255, 255, 255), 0.75);
  cairo_fill(cr);
  return picture;
}

}  // namespace

std::vector<Picture> MakeBalls() {
  std::vector<Picture> balls;
  balls.reserve(4);
  for (int i = 0; i < 4; ++i) balls.push_back(MakeBall(i));
  return balls;
}

}  // namespace assetgen
