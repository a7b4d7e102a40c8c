#include "platform/text/ttf_text_system.h"

#include <SDL_ttf.h>

#include "platform/text/font_cache.h"
#include "platform/text/font_resolver.h"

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

  int TextWidth(std::string_view utf8) override { return Measure(utf8).first; }
  int TextHeight(std::string_view utf8) override { return Measure(utf8).second; }

  void DrawTextToTexture(int x, int y, Texture& texture, std::string_view utf8) override {
    if (utf8.empty()) return;  // SDL_ttf makes no surface for an empty line
    text_.assign(utf8);
    SurfacePtr glyphs(TTF_RenderUTF8_Blended(Font(), text_.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!glyphs) return;
    SurfacePtr argb(SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) return;
    CopyCoverage(*argb, x, y, texture);
  }

 private:
  std::pair<int, int> Measure(std::string_view utf8) {
    text_.assign(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(Font(), text_.c_str(), &w, &h) != 0) return {0, 0};
    return {w, h};
  }

  // The spec can be changed in place through WriterFont(), so it is looked up
  // at every use; the cache makes that a map lookup.
  TTF_Font* Font() { return fonts_->Open(spec_); }

  // Takes only the glyph coverage: every pixel of the box is replaced by white
  // at that alpha. Uncovered pixels become fully transparent black, so a black
  // colour key on a text texture keeps the glyphs and drops the background.
  static void CopyCoverage(SDL_Surface& glyphs, int x, int y, Texture& texture) {
    if (SDL_LockSurface(&glyphs) != 0) return;
    Colour* dst = texture.MutablePixels();
    const int dw = texture.SurfaceWidth(), dh = texture.SurfaceHeight();
    for (int row = 0; row < glyphs.h; ++row) {
      const int ty = y + row;
      if (ty < 0 || ty >= dh) continue;
      const auto* src = reinterpret_cast<const Colour*>(static_cast<const std::uint8_t*>(glyphs.pixels) +
                                                        std::size_t(row) * glyphs.pitch);
      for (int col = 0; col < glyphs.w; ++col) {
        const int tx = x + col;
        if (tx < 0 || tx >= dw) continue;
        const Colour alpha = src[col] >> 24;
        dst[std::size_t(ty) * dw + tx] = alpha ? PackARGB(alpha, 255, 255, 255) : 0u;
      }
    }
    SDL_UnlockSurface(&glyphs);
  }

  std::shared_ptr<FontCache> fonts_;
  FontSpec spec_;
  std::string text_;  // NUL-terminated copy for SDL_ttf, reused between calls
};

}  // namespace

TtfTextSystem::TtfTextSystem(ErrorReport& errors) : fonts_(std::make_shared<FontCache>(errors)) {
  if (ResolvedFamilyName(FontSpec{}.face, true) != kJapaneseFamily)
    errors.Halt(std::string("The Japanese font ") + kJapaneseFamily +
                " is not installed. Install the package " + kJapaneseFontPackage + ".");
}

TtfTextSystem::~TtfTextSystem() = default;

std::unique_ptr<TextWriter> TtfTextSystem::CreateTextWriter() {
  return std::make_unique<TtfTextWriter>(fonts_);
}

std::vector<std::string> TtfTextSystem::InstalledFamilies() { return InstalledFamilyNames(); }

}  // namespace nurariko
