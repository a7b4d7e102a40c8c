#include "game/playfield/instructions_panel.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/instruction_rows.h"

namespace nurariko {
namespace {

namespace layout = instruction_panel;

Colour Mix(Colour ink, Colour under, unsigned alpha) {
  Colour out = 0xFF000000;
  for (int shift = 0; shift <= 16; shift += 8) {
    const unsigned a = (ink >> shift) & 255, b = (under >> shift) & 255;
    out |= Colour((a * alpha + b * (255 - alpha) + 127) / 255) << shift;
  }
  return out;
}

struct Writers {
  std::unique_ptr<TextWriter> key, action;
};

// Text in one colour over what the panel holds, its box's middle at `middle`.
void Letter(Texture& panel, TextWriter& writer, const std::string& text, int x, int middle, Colour ink) {
  const std::unique_ptr<Texture> glyphs = CreateTextTexture(writer, text);
  const int top = middle - glyphs->Height() / 2;
  for (int y = 0; y < glyphs->Height(); ++y) {
    for (int gx = 0; gx < glyphs->Width(); ++gx) {
      const int px = x + gx, py = top + y;
      if (px < 0 || py < 0 || px >= panel.Width() || py >= panel.Height()) continue;
      const unsigned alpha = glyphs->Pixel(gx, y) >> 24;
      if (alpha > 0) panel.SetPixel(px, py, Mix(ink, panel.Pixel(px, py), alpha));
    }
  }
}

// A key cap with its label; returns the cap's right edge.
int KeyCap(Texture& panel, Writers& w, const std::string& label, int x, int y) {
  // A long label is cut at the panel's edge rather than drawn past it.
  const int right = std::min(x + w.key->TextWidth(label) + layout::kCapPadding, layout::kWidth - 4);
  const int bottom = y + layout::kCapHeight;
  panel.FillTextureRect(Rect{x, y, right, bottom}, layout::kCapEdge);
  panel.FillTextureRect(Rect{x + 1, y + 1, right - 1, bottom - 1}, layout::kCap);
  // Rounded enough at this size: the corner pixels show the ground.
  for (const auto& [cx, cy] : {std::pair{x, y}, {right - 1, y}, {x, bottom - 1}, {right - 1, bottom - 1}})
    panel.SetPixel(cx, cy, layout::kGround);
  Letter(panel, *w.key, label, x + layout::kCapPadding / 2, y + layout::kCapHeight / 2, layout::kCapInk);
  return right;
}

void DrawRows(Texture& panel, const std::vector<InstructionRow>& rows, Writers& w) {
  int y = layout::kFirstRow;
  for (const InstructionRow& row : rows) {
    const int lines = row.ownLine ? 2 : 1;
    // Inside the panel's rounded edge, which stays as the picture has it.
    panel.FillTextureRect(Rect{4, y - 1, layout::kWidth - 4, y - 1 + lines * layout::kRow}, layout::kGround);
    const int capRight = KeyCap(panel, w, row.key, layout::kCapLeft, y);
    if (row.ownLine) y += layout::kRow;
    const int middle = y + layout::kCapHeight / 2;
    if (!row.key2.empty()) {
      Letter(panel, *w.action, row.action, capRight + 6, middle, layout::kActionInk);
      const int second = std::max(layout::kSecondPair, capRight + 6 + w.action->TextWidth(row.action) + 4);
      Letter(panel, *w.action, row.action2, KeyCap(panel, w, row.key2, second, y) + 4, middle,
             layout::kActionInk);
    } else {
      const int x = row.ownLine ? layout::kOwnLineAction : std::max(layout::kActionColumn, capRight + 6);
      Letter(panel, *w.action, row.action, x, middle, layout::kActionInk);
    }
    y += layout::kRow;
  }
}

void Relabel(Game& g, std::unique_ptr<Texture>& panel, const ControlBindings& bindings, bool pad,
             Writers& writers) {
  const std::vector<InstructionRow> rows = InstructionRows(bindings, pad);
  if (!panel || rows == InstructionRows(DefaultBindings(), pad)) return;
  int lines = 0;
  for (const InstructionRow& row : rows) lines += row.ownLine ? 2 : 1;
  // A picture of another size is not the panel these rows were laid out on.
  if (panel->Width() != layout::kWidth || panel->Height() != layout::Height(lines)) return;
  if (!writers.key) {
    const FontSpec& face = g.s.display.SmallTextWriter->WriterFont();
    writers.key = g.platform.text.CreateTextWriter();
    writers.key->SetWriterFont(FontSpec{face.face, layout::kKeyPixels, false});
    writers.action = g.platform.text.CreateTextWriter();
    writers.action->SetWriterFont(FontSpec{face.face, layout::kActionPixels, false});
  }
  DrawRows(*panel, rows, writers);
}

}  // namespace

void LabelInstructionPanels(Game& g, const ControlBindings& bindings) {
  Writers writers;
  Relabel(g, g.s.display.InstructionsTexture, bindings, false, writers);
  Relabel(g, g.s.display.PadInstructionsTexture, bindings, true, writers);
}

}  // namespace nurariko
