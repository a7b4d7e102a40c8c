/*
 * Draws the two panels that explain the controls, one for the keyboard and one for the pad, from
 * the default bindings. MakePanel gets its rows from InstructionRows, sizes the canvas to fit
 * them, and then walks down the list, with KeyCap drawing each key and DrawAction the words beside
 * it. Most measures and colours come from the shared instruction_panel layout.
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/control_bindings.h"
#include "common/instruction_rows.h"
#include "lettering.h"
#include "pictures.h"

namespace assetgen {
namespace {

const std::string kBold = std::string(kFontFamily) + " Bold";

using nurariko::InstructionRow;
namespace layout = nurariko::instruction_panel;

// Splits a 0xAARRGGBB value and drops the alpha: 0xFFFF8040 gives 255, 128, 64.
constexpr Rgb Colour(std::uint32_t argb) {
  return Rgb8(int(argb >> 16 & 255), int(argb >> 8 & 255), int(argb & 255));
}

// A key name on a small rounded cap; returns the cap's right edge.
double KeyCap(cairo_t* cr, const std::string& key, double x, double y) {
  const std::string font = FontAt(kBold, layout::kKeyPixels);
  // The text is measured first because the cap's width follows from it.
  const TextSize size = MeasureText(cr, font, key);
  RoundedRect(cr, x, y, size.width + layout::kCapPadding, layout::kCapHeight, 4);
  SetColour(cr, Colour(layout::kCap));
  cairo_fill_preserve(cr);
  SetColour(cr, Colour(layout::kCapEdge));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  DrawText(cr, {font, Colour(layout::kCapInk), {}, 0}, key, x + layout::kCapPadding / 2.0,
           y + 7 - size.height / 2);
  return x + size.width + layout::kCapPadding;
}

// Takes half the text's height from y + 7, as KeyCap does, so key and action share a middle line
// even if their fonts differ in size.
void DrawAction(cairo_t* cr, const std::string& text, double x, double y) {
  const TextStyle action{FontAt(kBold, layout::kActionPixels), Colour(layout::kActionInk), {}, 0};
  const TextSize size = MeasureText(cr, action.font, text);
  DrawText(cr, action, text, x, y + 7 - size.height / 2);
}

Picture MakePanel(const char* name, bool pad) {
  const std::vector<InstructionRow> controls = nurariko::InstructionRows(nurariko::DefaultBindings(), pad);
  int rows = 0;
  // This count must match how far the drawing loop moves y, or the rows would not fit the panel.
  // Three controls, one of them with its own line, make four rows.
  for (const InstructionRow& c : controls) rows += c.ownLine ? 2 : 1;
  const int kWidth = layout::kWidth;
  const int height = layout::Height(rows);
  Picture picture{name, Canvas(kWidth, height), KeyColour::Black};
  cairo_t* cr = picture.canvas.Cr();
  RoundedRect(cr, 1, 1, kWidth - 2, height - 2, 9);
  SetColour(cr, Colour(layout::kGround));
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

  double y = layout::kFirstRow;
  for (const InstructionRow& c : controls) {
    const double capRight = KeyCap(cr, c.key, layout::kCapLeft, y);
    // The cap is already drawn, so this puts the action on the line below it.
    if (c.ownLine) y += layout::kRow;
    if (!c.key2.empty()) {
      DrawAction(cr, c.action, capRight + 6, y);
      // KeyCap draws the second cap as well as returning its edge, so this one statement paints
      // both key and action.
      DrawAction(cr, c.action2, KeyCap(cr, c.key2, layout::kSecondPair, y) + 4, y);
    } else {
      // Actions line up in one column unless the cap is too wide: were the column at 60 and the
      // cap's edge at 70, the words would start at 76.
      DrawAction(cr, c.action,
                 c.ownLine ? layout::kOwnLineAction : std::max<double>(layout::kActionColumn, capRight + 6),
                 y);
    }
    y += layout::kRow;
  }
  return picture;
}

}  // namespace

Picture MakeInstructions() { return MakePanel("SosaHoho.bmp", false); }
Picture MakePadInstructions() { return MakePanel("SosaHohoPad.bmp", true); }

}  // namespace assetgen
