// The part of a one-line text that its place on the screen can show. A text
// texture costs memory by its width, so what lies off screen is cut before
// drawing; what can be seen stays as it was.
#pragma once

#include <string_view>

#include "platform/platform.h"

namespace nurariko {

// The end of the text that stays put on the screen: a left-aligned text shows
// its beginning, a right-aligned one its end.
enum class TextAnchor { Left, Right };

// The fewest whole characters from the anchored end whose width reaches
// `visibleWidth` pixels (the character cut by the screen's edge stays), or
// the whole text when it is no wider.
std::string_view VisiblePart(TextWriter& writer, std::string_view utf8, int visibleWidth, TextAnchor anchor);

}  // namespace nurariko
