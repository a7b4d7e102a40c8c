#include <algorithm>
#include <span>
#include <string>

#include "lettering.h"
#include "pictures.h"

namespace assetgen {
namespace {

const std::string kBold = std::string(kFontFamily) + " Bold";

struct Control {
  const char* key;
  const char* action;
  bool ownLine;                // the action goes on a line of its own under a long key name
  const char* key2 = nullptr;  // a second, short pair on the same line
  const char* action2 = nullptr;
};
constexpr Control kControls[] = {
    {"左ボタン/右ボタン", "サメの向きを変える", true},
    {"中ボタン・スペース", "発射", false},
    {"Shift", "開始・次の問題", false},
    {"Ctrl", "一時停止", false},
    {"Esc", "終了", false},
    {"Z", "BGM", false},
};

// The same panel for a game controller, as its buttons are named on the
// common pads; it keeps the keyboard panel's height.
constexpr Control kPadControls[] = {
    {"LB/RB・LT/RT", "サメの向きを変える", true}, {"スティック・十字", "照準", false},
    {"A", "発射", false, "X", "一時停止"},        {"Start", "開始・次の問題", false},
    {"Back", "終了", false, "R3", "BGM"},         {"Y", "はい", false, "B", "いいえ"},
};

constexpr int kWidth = 160, kRow = 17;
constexpr double kActionColumn = 56, kSecondPair = 82;

// A key name on a small rounded cap; returns the cap's right edge.
double KeyCap(cairo_t* cr, const std::string& key, double x, double y) {
  const std::string font = FontAt(kBold, 10);
  const TextSize size = MeasureText(cr, font, key);
  RoundedRect(cr, x, y, size.width + 8, 14, 4);
  SetColour(cr, Rgb8(230, 238, 250));
  cairo_fill_preserve(cr);
  SetColour(cr, Rgb8(120, 150, 200));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  DrawText(cr, {font, Rgb8(20, 36, 80), {}, 0}, key, x + 4, y + 7 - size.height / 2);
  return x + size.width + 8;
}

void DrawAction(cairo_t* cr, const char* text, double x, double y) {
  const TextStyle action{FontAt(kBold, 11), Rgb8(240, 246, 255), {}, 0};
  const TextSize size = MeasureText(cr, action.font, text);
  DrawText(cr, action, text, x, y + 7 - size.height / 2);
}

Picture MakePanel(const char* name, std::span<const Control> controls) {
  int rows = 0;
  for (const Control& c : controls) rows += c.ownLine ? 2 : 1;
  const int height = 26 + rows * kRow + 6;
  Picture picture{name, Canvas(kWidth, height), KeyColour::Black};
  cairo_t* cr = picture.canvas.Cr();
  RoundedRect(cr, 1, 1, kWidth - 2, height - 2, 9);
  SetColour(cr, Rgb8(14, 30, 62));
  cairo_fill_preserve(cr);
  SetColour(cr, Rgb8(110, 170, 230));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  DrawTextCentred(cr, {FontAt(kBold, 13), Rgb8(255, 236, 140), {}, 0}, "操作方法", kWidth / 2.0, 13);
  cairo_move_to(cr, 10, 23.5);
  cairo_line_to(cr, kWidth - 10, 23.5);
  SetColour(cr, Rgb8(110, 170, 230), 0.6);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);

  double y = 28;
  for (const Control& c : controls) {
    const double capRight = KeyCap(cr, c.key, 7, y);
    if (c.ownLine) y += kRow;
    if (c.key2) {
      DrawAction(cr, c.action, capRight + 6, y);
      DrawAction(cr, c.action2, KeyCap(cr, c.key2, kSecondPair, y) + 4, y);
    } else {
      DrawAction(cr, c.action, c.ownLine ? kActionColumn - 28 : std::max(kActionColumn, capRight + 6), y);
    }
    y += kRow;
  }
  return picture;
}

}  // namespace

Picture MakeInstructions() { return MakePanel("SosaHoho.bmp", kControls); }
Picture MakePadInstructions() { return MakePanel("SosaHohoPad.bmp", kPadControls); }

}  // namespace assetgen
