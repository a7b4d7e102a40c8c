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

int SyntheticBoldPixels(int pixelHeight) { return std::max(1, (pixelHeight + 6) / 24); }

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

  const auto [face, faceBold] = OpenFace(spec.face, ResolveFontFile(spec.face, spec.bold), height, spec.bold);
  const auto [fallback, fallbackBold] =
      OpenFace(kJapaneseFamily, ResolveJapaneseFallback(spec.bold), height, spec.bold);
  const WriterFonts fonts{face, fallback, faceBold, fallbackBold};
  bySpec_.emplace(specKey, fonts);
  return fonts;
}

// SDL_ttf's own bold widens strokes sideways only: a middle dot becomes a
// dash and 「・・・」 reads as a rule. The writer thickens glyphs itself instead.
std::pair<TTF_Font*, int> FontCache::OpenFace(const std::string& face, const std::optional<FontFile>& file,
                                              int height, bool bold) {
  if (!file) errors_.Halt(MissingFontMessage("書体「" + face + "」のファイルが見つかりません。"));
  return {OpenFile(face, FileKey{file->path, file->index, height}),
          bold && !file->bold ? SyntheticBoldPixels(height) : 0};
}

TTF_Font* FontCache::OpenFile(const std::string& face, const FileKey& key) {
  if (auto it = byFile_.find(key); it != byFile_.end()) return it->second;
  const auto& [path, index, height] = key;
  // SDL_ttf sizes at 72 dpi, where points equal pixels: the em is `height` pixels.
  SDL_RWops* stream = OpenRegularFileStream(path);
  TTF_Font* font = stream ? TTF_OpenFontIndexRW(stream, 1, height, index) : nullptr;
  if (!font)
    errors_.Halt(MissingFontMessage("書体「" + face + "」のファイルを開けません。\n" + path + "\n" +
                                    (stream ? std::string("(") + TTF_GetError() + ")"
                                            : std::string("読み込める普通のファイルではありません。"))));
  byFile_.emplace(key, font);
  return font;
}

}  // namespace nurariko
