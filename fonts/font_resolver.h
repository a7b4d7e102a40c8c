// Finds font files by family name through fontconfig, with the game's own
// face aliases applied. One resolver serves the whole process.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace nurariko {

struct FontFile {
  std::string path;
  int index = 0;      // face inside a collection file
  bool bold = false;  // the file's face is bold itself (else embolden it)
};

// The proportional Japanese face that stands in for the game's default face.
inline constexpr const char* kJapaneseFamily = "IPAPGothic";
inline constexpr const char* kJapaneseFontPackage = "fonts-ipafont-gothic";

// The file fontconfig picks for the family; nothing when it picks none.
std::optional<FontFile> ResolveFontFile(const std::string& family, bool bold);
// The face that draws what a chosen face lacks: a proportional Japanese face,
// the game's own when it is installed, else the first proportional one
// fontconfig offers for Japanese, else any face that writes Japanese.
std::optional<FontFile> ResolveJapaneseFallback(bool bold);
// The family names of that face, the desktop language's first; empty when no
// installed face writes Japanese.
std::vector<std::string> ProportionalJapaneseFamilyNames();
// Every family name of the face fontconfig picks for the family, one per
// language, the desktop language's first (e.g. "IPA Pゴシック", "IPAPGothic").
std::vector<std::string> ResolvedFamilyNames(const std::string& family, bool bold);
// Whether the face fontconfig picks for `asked` carries the name `family` in
// any of its languages.
bool ResolvesToFamily(const std::string& asked, const std::string& family, bool bold);
// Whether the face fontconfig picks for the family writes Japanese with every
// character in fixed cells.
bool FixedWidthJapaneseFamily(const std::string& family);
// Whether some installed font carries this family name exactly.
bool FamilyInstalled(const std::string& family);
// Every family name of every installed font, localized names included, in
// fontconfig's list order without repeats.
std::vector<std::string> InstalledFamilyNames();

}  // namespace nurariko
