#include "fonts/font_resolver.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <unordered_set>

namespace nurariko {
namespace {

// The game's default face is a proportional Japanese gothic. Left to itself
// fontconfig answers that name with whatever its default face is, or with the
// fixed-width IPAGothic; this rule puts the proportional IPAPGothic first,
// bound as strongly as the name asked for.
constexpr const char kGameAliases[] = R"(<?xml version="1.0"?>
<fontconfig>
  <match target="pattern">
    <test qual="any" name="family"><string>ＭＳ Ｐゴシック</string></test>
    <edit name="family" mode="prepend_first" binding="same"><string>IPAPGothic</string></edit>
  </match>
  <match target="pattern">
    <test qual="any" name="family" ignore-blanks="true"><string>MS PGothic</string></test>
    <edit name="family" mode="prepend_first" binding="same"><string>IPAPGothic</string></edit>
  </match>
</fontconfig>
)";

// Built once: scanning the font list is the slow part of fontconfig, and the
// list does not change while the game runs.
FcConfig* GameFontConfig() {
  static FcConfig* const config = [] {
    FcConfig* c = FcInitLoadConfig();
    FcConfigParseAndLoadFromMemory(c, reinterpret_cast<const FcChar8*>(kGameAliases), FcTrue);
    FcConfigBuildFonts(c);
    return c;
  }();
  return config;
}

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

PatternPtr Match(PatternPtr pattern, bool bold) {
  FcConfig* config = GameFontConfig();
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  return PatternPtr(FcFontMatch(config, pattern.get(), &result));
}

PatternPtr MatchFamily(const std::string& family, bool bold) {
  PatternPtr pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  return Match(std::move(pattern), bold);
}

constexpr const FcChar8 kJapanese[] = "ja";

PatternPtr MatchJapanese(bool bold) {
  PatternPtr pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_LANG, kJapanese);
  return Match(std::move(pattern), bold);
}

bool WritesJapanese(const FcPattern& match) {
  FcLangSet* langs = nullptr;
  return FcPatternGetLangSet(&match, FC_LANG, 0, &langs) == FcResultMatch && langs &&
         FcLangSetHasLang(langs, kJapanese) == FcLangEqual;
}

std::optional<FontFile> FileOf(const FcPattern& match) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(&match, FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
  FontFile found;
  found.path = reinterpret_cast<const char*>(file);
  FcPatternGetInteger(&match, FC_INDEX, 0, &found.index);
  int weight = FC_WEIGHT_REGULAR;
  FcPatternGetInteger(&match, FC_WEIGHT, 0, &weight);
  // A regular face asked for in bold comes back marked bold with "embolden"
  // set: fontconfig leaves the synthesis to the renderer.
  FcBool embolden = FcFalse;
  FcPatternGetBool(&match, FC_EMBOLDEN, 0, &embolden);
  found.bold = weight >= FC_WEIGHT_BOLD && !embolden;
  return found;
}

}  // namespace

std::optional<FontFile> ResolveFontFile(const std::string& family, bool bold) {
  PatternPtr match = MatchFamily(family, bold);
  if (!match) return std::nullopt;
  return FileOf(*match);
}

std::optional<FontFile> ResolveJapaneseFallback(bool bold) {
  if (PatternPtr match = MatchJapanese(bold); match && WritesJapanese(*match)) return FileOf(*match);
  return ResolveFontFile(kJapaneseFamily, bold);
}

std::optional<std::string> ResolvedFamilyName(const std::string& family, bool bold) {
  PatternPtr match = MatchFamily(family, bold);
  FcChar8* name = nullptr;
  if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &name) != FcResultMatch || !name)
    return std::nullopt;
  return std::string(reinterpret_cast<const char*>(name));
}

bool FamilyInstalled(const std::string& family) {
  for (const std::string& name : InstalledFamilyNames())
    if (name == family) return true;
  return false;
}

std::vector<std::string> InstalledFamilyNames() {
  PatternPtr all(FcPatternCreate());
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* fonts = FcFontList(GameFontConfig(), all.get(), objects);
  FcObjectSetDestroy(objects);

  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  for (int f = 0; fonts && f < fonts->nfont; ++f) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(fonts->fonts[f], FC_FAMILY, i, &name) == FcResultMatch; ++i) {
      std::string family(reinterpret_cast<const char*>(name));
      if (seen.insert(family).second) names.push_back(std::move(family));
    }
  }
  if (fonts) FcFontSetDestroy(fonts);
  return names;
}

}  // namespace nurariko
