// Opened SDL_ttf fonts, shared by the writers of one text system.
#pragma once

// The library names the struct behind TTF_Font differently from release to
// release: only its own header declares it rightly.
#include <SDL_ttf.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "fonts/font_resolver.h"
#include "platform/platform.h"

namespace nurariko {

// The chosen face and the Japanese face that draws what it lacks, opened at
// the same pixel height and weight. Both may be the same font.
struct WriterFonts {
  TTF_Font* face = nullptr;
  TTF_Font* fallback = nullptr;
  // Pixels the writer thickens each font's glyphs by, rightwards and
  // downwards alike, where bold is asked of a face that has no bold file: 0
  // when the file's own weight serves.
  int faceBold = 0, fallbackBold = 0;
  int BoldOf(const TTF_Font* font) const { return font == face ? faceBold : fallbackBold; }
};

// How far synthetic bold thickens the strokes of a face `pixelHeight` high.
int SyntheticBoldPixels(int pixelHeight);

class FontCache {
 public:
  // Initialises SDL_ttf; halts through `errors` when it cannot.
  explicit FontCache(ErrorReport& errors);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // The opened fonts for the spec. A face that cannot be opened halts: without
  // its glyphs the game cannot show a single word.
  WriterFonts Open(const FontSpec& spec);

 private:
  using SpecKey = std::tuple<std::string, int, bool>;  // face, pixel height, bold
  using FileKey = std::tuple<std::string, int, int>;   // path, index, pixel height

  // The opened font and the synthetic bold it needs.
  std::pair<TTF_Font*, int> OpenFace(const std::string& face, const std::optional<FontFile>& file, int height,
                                     bool bold);
  TTF_Font* OpenFile(const std::string& face, const FileKey& key);

  ErrorReport& errors_;
  std::map<SpecKey, WriterFonts> bySpec_;
  std::map<FileKey, TTF_Font*> byFile_;
};

}  // namespace nurariko
