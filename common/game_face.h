// The face of the game's text: the one rule the game applies to the stored
// name, and the settings program shows the outcome of.
#pragma once

#include <string>
#include <vector>

namespace nurariko {

// The form's face, which the game's text keeps unless another is stored, and
// the name stored when the player never chose one.
inline constexpr const char* kFormFace = "ＭＳ Ｐゴシック";

// The face name the game's text writers are given for a stored name: the name
// itself when an installed font carries exactly this name (letter case
// counts, any of a font's names in any language), else the form's face.
std::string FaceTheGameApplies(const std::string& stored, const std::vector<std::string>& installedFamilies);

}  // namespace nurariko
