#include <cmath>
#include <numbers>
#include <string>

#include "lettering.h"
#include "pictures.h"

namespace assetgen {
namespace {

const std::string kBold = std::string(kFontFamily) + " Bold";

// Each letter of the title wears the colours of one of the four balls.
struct TitleLetter {
  const char* text;
  Rgb top, bottom;
  double lift;  // pixels up from the baseline
  double tilt;  // radians
};
constexpr TitleLetter kLetters[4] = {
    {"ぬ", Rgb8(255, 246, 170), Rgb8(250, 190, 30), 4, -0.10},
    {"ら", Rgb8(210, 255, 220), Rgb8(60, 200, 110), -6, 0.07},
    {"り", Rgb8(255, 170, 170), Rgb8(210, 30, 60), 6, -0.06},
    {"こ", Rgb8(220, 190, 255), Rgb8(120, 60, 210), -3, 0.10},
};

Picture MakeTitle() {
  Picture picture{"Title.bmp", Canvas(434, 150), KeyColour::Black};
  cairo_t* cr = picture.canvas.Cr();
  for (int i = 0; i < 4; ++i) {
    const TitleLetter& l = kLetters[i];
    const double cx = 62 + 103 * i, cy = 58 - l.lift;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, l.tilt);
    DrawLettering(cr, {FontAt(kBold, 96), l.top, l.bottom, Rgb8(255, 255, 255), Rgb8(16, 26, 60), 9, 17},
                  l.text, 0, 0);
    cairo_restore(cr);
  }
  // Ribbon with the subtitle.
  const std::string subtitle = "四字熟語シューティングクイズ";
  const std::string font = FontAt(kBold, 17);
  const TextSize size = MeasureText(cr, font, subtitle);
  const double w = size.width + 40, x = (434 - w) / 2;
  RoundedRect(cr, x, 116, w, 28, 14);
  SetColour(cr, Rgb8(16, 26, 60));
  cairo_fill_preserve(cr);
  SetColour(cr, Rgb8(255, 255, 255));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  DrawTextCentred(cr, {font, Rgb8(255, 255, 255), {}, 0}, subtitle, 217, 130);
  Sparkle(cr, x + 12, 130, 6, Rgb8(255, 230, 90));
  Sparkle(cr, x + w - 12, 130, 6, Rgb8(255, 230, 90));
  return picture;
}

// The game puts the logo's right edge 10 pixels from the screen's, over the
// instructions panel, whose Shift and Ctrl rows it would hide. The plate
// therefore sits at the picture's left end and the rest is see-through, so
// that it lands over the arena's lower edge, left of the panel.
constexpr int kLogoWidth = 300;

Picture MakeLogo() {
  Picture picture{"rogo.bmp", Canvas(kLogoWidth, 40), KeyColour::Black};
  cairo_t* cr = picture.canvas.Cr();
  RoundedRect(cr, 1.5, 1.5, 121, 37, 10);
  SetColour(cr, Rgb8(252, 246, 228));
  cairo_fill_preserve(cr);
  SetColour(cr, Rgb8(24, 50, 100));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  // A tiny fin rising out of a wave, then the maker's name.
  cairo_move_to(cr, 10, 26);
  cairo_curve_to(cr, 14, 22, 18, 14, 24, 10);
  cairo_curve_to(cr, 23, 16, 24, 22, 28, 26);
  cairo_close_path(cr);
  SetColour(cr, Rgb8(92, 140, 206));
  cairo_fill(cr);
  cairo_move_to(cr, 7, 28);
  for (int i = 0; i < 4; ++i) cairo_rel_curve_to(cr, 1.5, -3, 4.5, -3, 6, 0);
  SetColour(cr, Rgb8(40, 110, 200));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  const std::string name = "ぬらりこ製作所";
  const std::string font = FontAt(kBold, FitPixelSize(cr, kBold, name, 84, 24, 15));
  DrawTextCentred(cr, {font, Rgb8(24, 50, 100), {}, 0}, name, 77, 20);
  return picture;
}

}  // namespace

std::vector<Picture> MakeTitlePictures() {
  std::vector<Picture> pictures;
  pictures.push_back(MakeTitle());
  pictures.push_back(MakeLogo());
  return pictures;
}

}  // namespace assetgen
