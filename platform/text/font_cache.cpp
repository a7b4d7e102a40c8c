#include "platform/text/font_cache.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/sdl/regular_file_stream.h"
#include "platform/text/font_resolver.h"

namespace nurariko {
namespace {

std::string MissingFontMessage(const std::string& what) {
  return what + " Install the package " + kJapaneseFontPackage + ".";
}

}  // namespace

FontCache::FontCache(ErrorReport& errors) : errors_(errors) {
  if (TTF_Init() != 0) errors_.Halt(std::string("Cannot start the font renderer: ") + TTF_GetError());
}

FontCache::~FontCache() {
  for (auto& [key, font] : byFile_) TTF_CloseFont(font);
  TTF_Quit();
}

TTF_Font* FontCache::Open(const FontSpec& spec) {
  // Faces are sized in whole pixels; a nonsensical height still gives text.
  const int height = std::clamp(spec.pixelHeight, 1, 512);
  const SpecKey specKey{spec.face, height, spec.bold};
  if (auto it = bySpec_.find(specKey); it != bySpec_.end()) return it->second;

  const auto file = ResolveFontFile(spec.face, spec.bold);
  if (!file) errors_.Halt(MissingFontMessage("No font file was found for the face \"" + spec.face + "\"."));
  const bool embolden = spec.bold && !file->bold;
  TTF_Font* font = OpenFile(spec.face, FileKey{file->path, file->index, height, embolden});
  bySpec_.emplace(specKey, font);
  return font;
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
