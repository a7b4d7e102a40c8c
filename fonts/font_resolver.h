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
// The face that draws what a chosen face lacks: fontconfig's pick for the
// Japanese language, or the game's own Japanese face when fontconfig's pick
// cannot write Japanese.
std::optional<FontFile> ResolveJapaneseFallback(bool bold);
// The family name the picked file carries first (e.g. "IPAPGothic").
std::optional<std::string> ResolvedFamilyName(const std::string& family, bool bold);
// Whether some installed font carries this family name exactly.
bool FamilyInstalled(const std::string& family);
// Every family name of every installed font, localized names included, in
// fontconfig's list order without repeats.
std::vector<std::string> InstalledFamilyNames();

}  // namespace nurariko
