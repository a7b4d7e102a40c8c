/*
 * Renders pictures onto PNG pages for checking by eye. Both pages pass their pictures or frames
 * through GameView, which applies the colour key, and paint the result over something visible, so
 * that keyed holes show. The contact sheet lays out its pictures first, since the page height
 * depends on the rows; the shark ring has a fixed size and places its frames by angle from
 * kSharkPoses.
 */
#include "sheets.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "bmp_writer.h"
#include "pictures.h"

namespace assetgen {
namespace {

void WritePng(const Canvas& canvas, const std::string& path) {
  if (cairo_surface_write_to_png(canvas.Surface(), path.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + path);
}

// Cells are 8 pixels wide and may overrun the right and bottom edges when the size is not a
// multiple of 8. The clip trims them, and the save and restore keep it from affecting later
// drawing.
void Checkerboard(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  for (int j = 0; j * 8 < h; ++j)
    for (int i = 0; i * 8 < w; ++i) {
      SetColour(cr, (i + j) % 2 ? Rgb8(90, 90, 100) : Rgb8(120, 120, 130));
      cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
      cairo_fill(cr);
    }
  cairo_restore(cr);
}

void Paint(cairo_t* cr, const Canvas& picture, double x, double y) {
  cairo_set_source_surface(cr, picture.Surface(), x, y);
  cairo_paint(cr);
}

}  // namespace

Canvas GameView(const Picture& picture) {
  Canvas view(picture.canvas.Width(), picture.canvas.Height());
  // Cairo wants a flush before its pixel memory is touched directly and a mark_dirty afterwards;
  // otherwise it may work from stale contents.
  cairo_surface_flush(view.Surface());
  unsigned char* data = cairo_image_surface_get_data(view.Surface());
  const int stride = cairo_image_surface_get_stride(view.Surface());
  const Rgb8Pixel key = picture.key == KeyColour::Black ? Rgb8Pixel{0, 0, 0} : Rgb8Pixel{0, 0, 255};
  for (int y = 0; y < view.Height(); ++y)
    for (int x = 0; x < view.Width(); ++x) {
      // The comparison uses the pixel as KeyedPixel returns it, not the raw canvas colour. A match
      // is written as 0, fully transparent, and the rest get alpha 255.
      const Rgb8Pixel p = KeyedPixel(picture.canvas.Pixel(x, y), picture.key);
      auto* out = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride) + x;
      *out = p == key ? 0u : 0xFF000000u | (p.r << 16) | (p.g << 8) | p.b;
    }
  cairo_surface_mark_dirty(view.Surface());
  return view;
}

void WriteContactSheet(const std::vector<Picture>& pictures, const std::string& pngPath) {
  const int width = 1400, gap = 14, labelHeight = 16;
  // Shelf packing: pictures in order, a new row when the current one is full.
  struct Placed {
    // Points into the caller's vector, which must stay unchanged until the drawing loop is done.
    const Picture* picture;
    int x, y;
  };
  std::vector<Placed> placed;
  int x = gap, y = gap, rowHeight = 0;
  for (const Picture& p : pictures) {
    // Narrow pictures still reserve 80 pixels, which leaves room for the label under them.
    const int w = std::max(p.canvas.Width(), 80);
    // With pictures 480 wide, x goes 14, 508, 1002; a third would need 1002 + 480 + 14 = 1496,
    // more than 1400, so it opens a new row below the tallest picture and its label.
    if (x + w + gap > width) {
      x = gap;
      y += rowHeight + labelHeight + gap;
      rowHeight = 0;
    }
    placed.push_back({&p, x, y});
    x += w + gap;
    rowHeight = std::max(rowHeight, p.canvas.Height());
  }
  Canvas sheet(width, y + rowHeight + labelHeight + gap);
  cairo_t* cr = sheet.Cr();
  SetColour(cr, Rgb8(40, 40, 48));
  cairo_paint(cr);
  const TextStyle label{std::string(kFontFamily) + " 11px", Rgb8(230, 230, 230), {}, 0};
  for (const Placed& p : placed) {
    const Canvas& c = p.picture->canvas;
    Checkerboard(cr, p.x, p.y, c.Width(), c.Height());
    Paint(cr, GameView(*p.picture), p.x, p.y);
    DrawText(cr, label, p.picture->name + " " + std::to_string(c.Width()) + "x" + std::to_string(c.Height()),
             p.x, p.y + c.Height() + 3);
  }
  WritePng(sheet, pngPath);
}

void WriteSharkRing(const std::string& pngPath) {
  Canvas sheet(960, 480);
  cairo_t* cr = sheet.Cr();
  const Picture background = MakeBackground();
  for (int direction = 0; direction < 2; ++direction) {
    const double ox = 480.0 * direction;
    // Each half is clipped to its own 480 pixels. Without the restore at the end of the pass, the
    // second half would be clipped away by the first.
    cairo_save(cr);
    cairo_rectangle(cr, ox, 0, 480, 480);
    cairo_clip(cr);
    Paint(cr, background.canvas, ox, 0);
    cairo_arc(cr, ox + 240, 240, 180, 0, 2 * std::numbers::pi);
    SetColour(cr, Rgb8(255, 255, 255), 0.5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (const SharkPose& pose : kSharkPoses) {
      if (pose.direction != direction) continue;
      const Picture frame = MakeSharkFrame(pose);
      const int size = frame.canvas.Width();
      const double a = pose.sector * std::numbers::pi / 4;
      // Angles run clockwise from the top, so sine gives x and cosine is subtracted from y, which
      // grows downwards. Sector 1 with size 84 has an offset of 127 both ways, giving sx = 127 +
      // 240 - 42 = 325 and sy = 240 - 127 - 42 = 71.
      const int sx = int(std::nearbyint(std::sin(a) * 180)) + 240 - size / 2;
      const int sy = 240 - int(std::nearbyint(std::cos(a) * 180)) - size / 2;
      Paint(cr, GameView(frame), ox + sx, sy);
      // The half-pixel shift centres the one-pixel line on whole pixels, and size - 1 keeps it
      // inside the frame.
      cairo_rectangle(cr, ox + sx + 0.5, sy + 0.5, size - 1, size - 1);
      SetColour(cr, Rgb8(255, 255, 255), 0.25);
      cairo_stroke(cr);
      cairo_arc(cr, ox + sx + EdgeOffset(pose.mouthX, size), sy + EdgeOffset(pose.mouthY, size), 3, 0,
                2 * std::numbers::pi);
      SetColour(cr, Rgb8(255, 40, 40));
      cairo_fill(cr);
    }
    const TextStyle label{std::string(kFontFamily) + " Bold 14px", Rgb8(255, 255, 255), Rgb8(10, 10, 10), 3};
    DrawText(cr, label, direction == 0 ? "direction 0 (clockwise)" : "direction 1 (counter-clockwise)",
             ox + 10, 455);
    cairo_restore(cr);
  }
  WritePng(sheet, pngPath);
}

}  // namespace assetgen
