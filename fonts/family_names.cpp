/*
 * Copies a pattern's family names into strings and searches them by exact comparison.
 */
#include "fonts/family_names.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>

namespace nurariko {

std::vector<std::string> FamilyNamesOf(const FcPattern& pattern) {
  std::vector<std::string> names;
  FcChar8* name = nullptr;
  // Asks for index 0, 1, 2 and so on until fontconfig reports no match, so a pattern without names
  // gives an empty list.
  for (int i = 0; FcPatternGetString(&pattern, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (name) names.emplace_back(reinterpret_cast<const char*>(name));
  return names;
}

bool CarriesFamily(const FcPattern& pattern, std::string_view family) {
  const std::vector<std::string> names = FamilyNamesOf(pattern);
  return std::find(names.begin(), names.end(), family) != names.end();
}

}  // namespace nurariko
