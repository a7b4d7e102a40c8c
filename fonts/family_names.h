// The family names fontconfig gives a face. A face carries one name per
// language it was named in (IPAPGothic and IPA Pゴシック are one face), and
// fontconfig lists them in the order of the desktop's language, so under a
// Japanese locale the Japanese name comes first. Every one of them names the
// face.
#pragma once

#include <string>
#include <string_view>
#include <vector>

typedef struct _FcPattern FcPattern;

namespace nurariko {

// All family names of the pattern, in the pattern's order.
std::vector<std::string> FamilyNamesOf(const FcPattern& pattern);

// Whether `family` is one of the pattern's family names, in any language.
// Letter case counts, as everywhere a face is named.
bool CarriesFamily(const FcPattern& pattern, std::string_view family);

}  // namespace nurariko
