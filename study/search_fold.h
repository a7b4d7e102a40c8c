// Search text as a Japanese learner types it: katakana finds hiragana and
// back, full-width Latin and digits find half-width, letter case is ignored.
#pragma once

#include <QString>

namespace nurariko {

// The form both the search and the searched text are compared in:
// compatibility forms unified (full-width Latin to half-width, half-width
// katakana to full-width), katakana turned to hiragana, letter case folded.
QString FoldForSearch(const QString& text);

}  // namespace nurariko
