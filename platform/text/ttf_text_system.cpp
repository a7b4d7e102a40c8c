#include "platform/text/ttf_text_system.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "fonts/font_resolver.h"
#include "platform/text/font_cache.h"
#include "platform/text/text_line.h"

namespace nurariko {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class TtfTextWriter : public TextWriter {
 public:
  explicit TtfTextWriter(std::shared_ptr<FontCache> fonts) : fonts_(std::move(fonts)) {}

  void SetWriterFont(const FontSpec& font) override { spec_ = font; }
  FontSpec& WriterFont() override { return spec_; }

  int TextWidth(std::string_view utf8) override { return LayOutLine(Fonts(), utf8).width; }
  // The line height, whatever the glyphs: texts drawn one under another, or
  // replacing each other, keep their places.
  int TextHeight(std::string_view) override { return LineHeight(Fonts()); }

  void DrawTextToTexture(int x, int y, Texture& texture, std::string_view utf8) override {
    if (utf8.empty()) return;  // nothing to draw, and no box to replace
    const TextLine line = LayOutLine(Fonts(), utf8);
    const Box box{x, y, line.width, line.height};
    ClearBox(box, texture);
    for (const TextRun& run : line.runs) {
      SurfacePtr glyphs(TTF_RenderUTF8_Blended(run.font, run.utf8.c_str(), SDL_Color{255, 255, 255, 255}));
      if (!glyphs) continue;
      SurfacePtr argb(SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_ARGB8888, 0));
      if (argb) AddCoverage(*argb, x + run.x, y + run.y, run.bold, box, texture);
    }
  }

 private:
  struct Box {
    int x, y, w, h;
  };

  // The spec can be changed in place through WriterFont(), so it is looked up
  // at every use; the cache makes that a map lookup.
  WriterFonts Fonts() { return fonts_->Open(spec_); }

  // The whole box of the line is replaced: uncovered pixels become fully
  // transparent black, so a black colour key on a text texture keeps the
  // glyphs and drops the background.
  static void ClearBox(const Box& box, Texture& texture) {
    Colour* dst = texture.MutablePixels();
    const int dw = texture.SurfaceWidth(), dh = texture.SurfaceHeight();
    for (int ty = std::max(box.y, 0); ty < std::min(box.y + box.h, dh); ++ty)
      for (int tx = std::max(box.x, 0); tx < std::min(box.x + box.w, dw); ++tx)
        dst[std::size_t(ty) * dw + tx] = 0u;
  }

  // Takes only the glyph coverage, as white at that alpha, inside the box and
  // the texture. Pieces of a line may overlap at their edges; the stronger
  // coverage wins. Synthetic bold spreads every pixel's coverage `bold`
  // pixels right and down alike, so strokes thicken evenly and a dot stays round.
  static void AddCoverage(SDL_Surface& glyphs, int x, int y, int bold, const Box& box, Texture& texture) {
    if (SDL_LockSurface(&glyphs) != 0) return;
    Colour* dst = texture.MutablePixels();
    const int dw = texture.SurfaceWidth(), dh = texture.SurfaceHeight();
    const int top = std::max({y, box.y, 0}), bottom = std::min({y + glyphs.h + bold, box.y + box.h, dh});
    const int left = std::max({x, box.x, 0}), right = std::min({x + glyphs.w + bold, box.x + box.w, dw});
    const auto coverage = [&](int gx, int gy) -> Colour {
      if (gx < 0 || gy < 0 || gx >= glyphs.w || gy >= glyphs.h) return 0;
      const auto* row = reinterpret_cast<const Colour*>(static_cast<const std::uint8_t*>(glyphs.pixels) +
                                                        std::size_t(gy) * glyphs.pitch);
      return row[gx] >> 24;
    };
    for (int ty = top; ty < bottom; ++ty) {
      for (int tx = left; tx < right; ++tx) {
        Colour alpha = 0;
        for (int dy = 0; dy <= bold; ++dy)
          for (int dx = 0; dx <= bold; ++dx) alpha = std::max(alpha, coverage(tx - x - dx, ty - y - dy));
        Colour& pixel = dst[std::size_t(ty) * dw + tx];
        if (alpha > (pixel >> 24)) pixel = PackARGB(alpha, 255, 255, 255);
      }
    }
    SDL_UnlockSurface(&glyphs);
  }

  std::shared_ptr<FontCache> fonts_;
  FontSpec spec_;
};

}  // namespace

TtfTextSystem::TtfTextSystem(ErrorReport& errors) : fonts_(std::make_shared<FontCache>(errors)) {
  // The face answers to its name in every language: under a Japanese locale
  // fontconfig names it "IPA Pゴシック" first.
  if (!ResolvesToFamily(FontSpec{}.face, kJapaneseFamily, true))
    errors.Halt(std::string("日本語の書体がありません。パッケージ ") + kJapaneseFontPackage +
                " を入れてください。\n（書体「" + kJapaneseFamily + "」が見つかりません）");
}

TtfTextSystem::~TtfTextSystem() = default;

std::unique_ptr<TextWriter> TtfTextSystem::CreateTextWriter() {
  return std::make_unique<TtfTextWriter>(fonts_);
}

std::vector<std::string> TtfTextSystem::InstalledFamilies() { return InstalledFamilyNames(); }

}  // namespace nurariko
