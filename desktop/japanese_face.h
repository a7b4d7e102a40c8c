// The face the Qt programs write their own Japanese text in.
#pragma once

#include <QString>

namespace nurariko {

// Under a Japanese locale fontconfig answers the desktop's sans-serif with a
// fixed-width gothic on many systems, which spreads kana and punctuation
// apart. Where the application font would write Japanese in such a face, it
// becomes the proportional Japanese face at the same size and weight; any
// other face the desktop chose is left alone. Call once the QApplication
// exists, before the first window is made.
void PreferProportionalJapaneseFace();

// The installed proportional Japanese face's family name, for text the
// programs print; empty when none is installed.
QString ProportionalJapaneseFamily();

}  // namespace nurariko
