// Opened SDL_ttf fonts, shared by the writers of one text system.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "platform/platform.h"

typedef struct _TTF_Font TTF_Font;

namespace nurariko {

class FontCache {
 public:
  // Initialises SDL_ttf; halts through `errors` when it cannot.
  explicit FontCache(ErrorReport& errors);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // The opened font for the spec. A face that cannot be opened halts: without
  // its glyphs the game cannot show a single word.
  TTF_Font* Open(const FontSpec& spec);

 private:
  using SpecKey = std::tuple<std::string, int, bool>;       // face, pixel height, bold
  using FileKey = std::tuple<std::string, int, int, bool>;  // path, index, pixel height, emboldened

  TTF_Font* OpenFile(const std::string& face, const FileKey& key);

  ErrorReport& errors_;
  std::map<SpecKey, TTF_Font*> bySpec_;
  std::map<FileKey, TTF_Font*> byFile_;
};

}  // namespace nurariko
