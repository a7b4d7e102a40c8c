// One four-character idiom with its reading and meaning, as the catalogue
// holds it and the questions file spells it.
#pragma once

#include <string>

namespace nurariko {

struct Idiom {
  std::u16string Jukugo, Yomi, Imi;
};

}  // namespace nurariko
