#include "fonts/font_resolver.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <unordered_set>

#include "fonts/family_names.h"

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

struct FontSetDeleter {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;

// The pattern as fontconfig completes it for a match: aliases, the weight,
// and the desktop's language, which orders the family names of the answer.
PatternPtr Prepared(PatternPtr pattern, bool bold) {
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcConfigSubstitute(GameFontConfig(), pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  return pattern;
}

PatternPtr Match(PatternPtr pattern, bool bold) {
  PatternPtr prepared = Prepared(std::move(pattern), bold);
  FcResult result = FcResultNoMatch;
  return PatternPtr(FcFontMatch(GameFontConfig(), prepared.get(), &result));
}

PatternPtr MatchFamily(const std::string& family, bool bold) {
  PatternPtr pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  return Match(std::move(pattern), bold);
}

constexpr const FcChar8 kJapanese[] = "ja";

bool WritesJapanese(const FcPattern& face) {
  FcLangSet* langs = nullptr;
  return FcPatternGetLangSet(&face, FC_LANG, 0, &langs) == FcResultMatch && langs &&
         FcLangSetHasLang(langs, kJapanese) == FcLangEqual;
}

// Fixed-width faces give every character one or two cells; a face that says
// nothing about its spacing is proportional.
bool FixedWidth(const FcPattern& face) {
  int spacing = FC_PROPORTIONAL;
  return FcPatternGetInteger(&face, FC_SPACING, 0, &spacing) == FcResultMatch && spacing != FC_PROPORTIONAL;
}

// The game's own Japanese face when it is installed; else the first face that
// fontconfig offers for Japanese and spaces its characters by their shapes;
// else the first that writes Japanese at all. fontconfig's own first choice
// for Japanese is often a fixed-width gothic, which spreads kana and
// punctuation apart next to proportional Latin letters.
PatternPtr MatchProportionalJapanese(bool bold) {
  if (PatternPtr own = MatchFamily(kJapaneseFamily, bold); own && CarriesFamily(*own, kJapaneseFamily))
    return own;
  PatternPtr pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_LANG, kJapanese);
  pattern = Prepared(std::move(pattern), bold);
  FcResult result = FcResultNoMatch;
  const FontSetPtr sorted(FcFontSort(GameFontConfig(), pattern.get(), FcFalse, nullptr, &result));
  const FcPattern* chosen = nullptr;
  for (int f = 0; sorted && f < sorted->nfont; ++f) {
    const FcPattern& face = *sorted->fonts[f];
    if (!WritesJapanese(face)) continue;
    if (!FixedWidth(face)) {
      chosen = &face;
      break;
    }
    if (!chosen) chosen = &face;
  }
  if (!chosen) return nullptr;
  // Sorted faces are shared and incomplete; this adds what the request asked
  // of them, such as the synthetic bold.
  return PatternPtr(FcFontRenderPrepare(GameFontConfig(), pattern.get(), const_cast<FcPattern*>(chosen)));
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
  if (PatternPtr match = MatchProportionalJapanese(bold)) return FileOf(*match);
  return ResolveFontFile(kJapaneseFamily, bold);
}

std::vector<std::string> ProportionalJapaneseFamilyNames() {
  PatternPtr match = MatchProportionalJapanese(false);
  return match ? FamilyNamesOf(*match) : std::vector<std::string>{};
}

std::vector<std::string> ResolvedFamilyNames(const std::string& family, bool bold) {
  PatternPtr match = MatchFamily(family, bold);
  return match ? FamilyNamesOf(*match) : std::vector<std::string>{};
}

bool ResolvesToFamily(const std::string& asked, const std::string& family, bool bold) {
  PatternPtr match = MatchFamily(asked, bold);
  return match && CarriesFamily(*match, family);
}

bool FixedWidthJapaneseFamily(const std::string& family) {
  PatternPtr match = MatchFamily(family, false);
  return match && WritesJapanese(*match) && FixedWidth(*match);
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
  for (int f = 0; fonts && f < fonts->nfont; ++f)
    for (std::string& family : FamilyNamesOf(*fonts->fonts[f]))
      if (seen.insert(family).second) names.push_back(std::move(family));
  if (fonts) FcFontSetDestroy(fonts);
  return names;
}

}  // namespace nurariko
