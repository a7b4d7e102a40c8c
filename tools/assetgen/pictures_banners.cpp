/*
 * Paints the six lettered banners that MakeBanners returns as one list. Each starts as a named
 * canvas keyed on black and is built from back to front: rays and sparkles where the banner has
 * them, then the lettering, so the text stays on top. The three answer banners have a function
 * each, while the three end-of-game ones share Result and differ only in its arguments. The
 * lettering size is worked out from the text and the space before the style is used.
 */
#include <cmath>
#include <numbers>
#include <string>

#include "lettering.h"
#include "pictures.h"
#include "random.h"

namespace assetgen {
namespace {

constexpr double kPi = std::numbers::pi;
const std::string kBold = std::string(kFontFamily) + " Bold";

// Sun rays fanning out from the centre, for the happy banners.
void Rays(cairo_t* cr, double cx, double cy, double w, double h, Rgb colour, double alpha) {
  // The rays are built on a unit circle stretched to w by h, so they end on an ellipse. The path
  // outlives cairo_restore, which has to come before the fill only to drop the stretch.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, w / 2, h / 2);
  for (int i = 0; i < 16; ++i) {
    // Sixteen steps of pi / 8 make the full turn. Each ray is 0.18 radians wide out of a step of
    // about 0.39, so a little over half of each step stays open.
    const double a = i * kPi / 8;
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, std::cos(a - 0.09), std::sin(a - 0.09));
    cairo_line_to(cr, std::cos(a + 0.09), std::sin(a + 0.09));
    cairo_close_path(cr);
  }
  cairo_restore(cr);
  SetColour(cr, colour, alpha);
  cairo_fill(cr);
}

// The count is a number of tries, not of sparkles: a place that falls on the lettering is dropped
// and not tried again. colourCount must not be zero, as it divides the index.
void ScatterSparkles(cairo_t* cr, int w, int h, int count, std::uint32_t seed, const Rgb* colours,
                     int colourCount) {
  Random random(seed);
  for (int i = 0; i < count; ++i) {
    // On a 300 by 90 banner a place is dropped when it lies within 108 of the centre across and
    // within 27 of it down. A dropped try draws no size from the generator, so changing these
    // limits also moves the sparkles that follow.
    const double x = random.Range(8, w - 8), y = random.Range(8, h - 8);
    // Keep them along the edges, clear of the lettering.
    if (std::fabs(x - w / 2.0) < w * 0.36 && std::fabs(y - h / 2.0) < h * 0.3) continue;
    Sparkle(cr, x, y, random.Range(4, 8), colours[i % colourCount]);
  }
}

Picture Banner(const std::string& name, int w, int h) {
  return Picture{name, Canvas(w, h), KeyColour::Black};
}

// The text gets a box 24 narrower and 20 lower than the area: 276 by 70 for a 300 by 90 banner.
double FitLettering(cairo_t* cr, const std::string& text, int w, int h, double maxPx) {
  return FitPixelSize(cr, kBold, text, w - 24, h - 20, maxPx);
}

Picture Seikai() {
  Picture p = Banner("seikai.bmp", 300, 90);
  cairo_t* cr = p.canvas.Cr();
  Rays(cr, 150, 45, 290, 86, Rgb8(255, 220, 80), 0.9);
  const Rgb sparkles[] = {Rgb8(255, 255, 200), Rgb8(255, 200, 90)};
  ScatterSparkles(cr, 300, 90, 10, 21, sparkles, 2);
  const std::string text = "正解！";
  DrawLettering(cr,
                {FontAt(kBold, FitLettering(cr, text, 300, 90, 66)), Rgb8(255, 120, 80), Rgb8(214, 20, 40)},
                text, 150, 45);
  return p;
}

Picture RenzokuSeikai() {
  Picture p = Banner("renzokuseikai.bmp", 300, 90);
  cairo_t* cr = p.canvas.Cr();
  Rays(cr, 150, 45, 296, 88, Rgb8(255, 150, 220), 0.9);
  const Rgb sparkles[] = {Rgb8(255, 255, 150), Rgb8(150, 255, 255), Rgb8(255, 180, 255)};
  ScatterSparkles(cr, 300, 90, 16, 22, sparkles, 3);
  const std::string text = "連続正解！";
  DrawLettering(cr,
                {FontAt(kBold, FitLettering(cr, text, 300, 90, 60)), Rgb8(255, 230, 60), Rgb8(255, 90, 30),
                 Rgb8(255, 255, 255), Rgb8(120, 20, 90)},
                text, 150, 45);
  return p;
}

Picture Fuseikai() {
  Picture p = Banner("fuseikai.bmp", 300, 90);
  cairo_t* cr = p.canvas.Cr();
  const std::string text = "不正解…";
  DrawLettering(cr,
                {FontAt(kBold, FitLettering(cr, text, 300, 90, 62)), Rgb8(170, 200, 255), Rgb8(60, 90, 200)},
                text, 150, 45);
  for (int i = 0; i < 3; ++i) {  // a few sweat drops
    // The drops stand at x 262, 274 and 286, with the middle one 9 lower than its neighbours.
    const double x = 262 + 12 * i, y = 16 + 9 * (i % 2);
    // Both curves meet at the tip, 7 above y, so the outline ends where it began without a closing
    // line.
    cairo_move_to(cr, x, y - 7);
    cairo_curve_to(cr, x + 5, y, x + 4, y + 5, x, y + 5);
    cairo_curve_to(cr, x - 4, y + 5, x - 5, y, x, y - 7);
    SetColour(cr, Rgb8(150, 210, 255));
    cairo_fill_preserve(cr);
    SetColour(cr, Rgb8(20, 40, 90));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  return p;
}

// The game centres the result banner on the whole screen, so a banner drawn
// across its full width would cover the lower meaning lines at the right
// edge. The drawing fills the picture's left two thirds and the rest is
// see-through: the banner then stands over the arena's centre, where the
// verdict pictures stand, and leaves the panel free.
constexpr int kResultWidth = 480, kResultDrawnWidth = 320, kResultHeight = 110;

// The style is taken by value because its font is replaced here, whatever the caller put there. A
// seed of 0 means a plain banner: rays and sparkles are both left out and the ray colour is not
// read.
Picture Result(const std::string& name, const std::string& text, const std::string& subtitle, Lettering style,
               Rgb rays, std::uint32_t seed) {
  Picture p = Banner(name, kResultWidth, kResultHeight);
  cairo_t* cr = p.canvas.Cr();
  constexpr double cx = kResultDrawnWidth / 2.0, cy = kResultHeight / 2.0;
  if (seed != 0) {
    Rays(cr, cx, cy, kResultDrawnWidth - 4, kResultHeight - 2, rays, 0.85);
    const Rgb sparkles[] = {Rgb8(255, 255, 170), Rgb8(255, 255, 255), Rgb8(170, 255, 255)};
    ScatterSparkles(cr, kResultDrawnWidth, kResultHeight, 18, seed, sparkles, 3);
  }
  // The title is fitted to 296 by 60 and centred at y 44, which leaves the foot of the 110 high
  // picture to the subtitle at 92.
  style.font = FontAt(kBold, FitPixelSize(cr, kBold, text, kResultDrawnWidth - 24, 60, 60));
  DrawLettering(cr, style, text, cx, 44);
  const TextStyle small{FontAt(kBold, 17), Rgb8(255, 255, 255), Rgb8(20, 24, 48), 4};
  DrawTextCentred(cr, small, subtitle, cx, 92);
  return p;
}

}  // namespace

std::vector<Picture> MakeBanners() {
  std::vector<Picture> banners;
  banners.push_back(Seikai());
  banners.push_back(RenzokuSeikai());
  banners.push_back(Fuseikai());
  banners.push_back(Result("GameOver.bmp", "GAME OVER", "ゲームオーバー",
                           {"", Rgb8(190, 170, 230), Rgb8(90, 60, 150)}, {}, 0));
  banners.push_back(Result("GameClear.bmp", "GAME CLEAR!", "ゲームクリア！おめでとう！",
                           {"", Rgb8(255, 244, 120), Rgb8(240, 150, 20)}, Rgb8(255, 210, 90), 31));
  banners.push_back(Result("StageClear.bmp", "STAGE CLEAR!", "ステージクリア！",
                           {"", Rgb8(170, 255, 220), Rgb8(20, 170, 140)}, Rgb8(120, 230, 255), 32));
  return banners;
}

}  // namespace assetgen
