#include "platform/text/font_cache.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/sdl/regular_file_stream.h"

namespace nurariko {
namespace {

// The player reads the first line; the second names the technical cause.
std::string MissingFontMessage(const std::string& cause) {
  return std::string("文字を表示する書体を開けません。パッケージ ") + kJapaneseFontPackage +
         " を入れてください。\n" + cause;
}

}  // namespace

FontCache::FontCache(ErrorReport& errors) : errors_(errors) {
  if (TTF_Init() != 0)
    errors_.Halt(std::string("文字を表示する準備ができません。\nTTF_Init: ") + TTF_GetError());
}

FontCache::~FontCache() {
  for (auto& [key, font] : byFile_) TTF_CloseFont(font);
  TTF_Quit();
}

WriterFonts FontCache::Open(const FontSpec& spec) {
  // Faces are sized in whole pixels; a nonsensical height still gives text.
  const int height = std::clamp(spec.pixelHeight, 1, 512);
  const SpecKey specKey{spec.face, height, spec.bold};
  if (auto it = bySpec_.find(specKey); it != bySpec_.end()) return it->second;

  const WriterFonts fonts{OpenFace(spec.face, ResolveFontFile(spec.face, spec.bold), height, spec.bold),
                          OpenFace(kJapaneseFamily, ResolveJapaneseFallback(spec.bold), height, spec.bold)};
  bySpec_.emplace(specKey, fonts);
  return fonts;
}

TTF_Font* FontCache::OpenFace(const std::string& face, const std::optional<FontFile>& file, int height,
                              bool bold) {
  if (!file) errors_.Halt(MissingFontMessage("No font file was found for the face \"" + face + "\"."));
  return OpenFile(face, FileKey{file->path, file->index, height, bold && !file->bold});
}

TTF_Font* FontCache::OpenFile(const std::string& face, const FileKey& key) {
  if (auto it = byFile_.find(key); it != byFile_.end()) return it->second;
  const auto& [path, index, height, embolden] = key;
  // SDL_ttf sizes at 72 dpi, where points equal pixels: the em is `height` pixels.
  SDL_RWops* stream = OpenRegularFileStream(path);
  TTF_Font* font = stream ? TTF_OpenFontIndexRW(stream, 1, height, index) : nullptr;
  if (!font)
    errors_.Halt(MissingFontMessage("Cannot open the font file " + path + " for the face \"" + face + "\": " +
                                    (stream ? TTF_GetError() : "not a readable regular file") + "."));
  if (embolden) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  byFile_.emplace(key, font);
  return font;
}

}  // namespace nurariko
