// Where Japanese text may be broken into lines: no line starts with a
// closing mark, a small kana or the prolonged sound mark (、。」ゃッー and
// their kin), none ends with an opening bracket, and a run of ASCII letters
// and digits stays whole. Shared by the game's lists and the printed sheets.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace nurariko {

// True when a line may end between `before` and `after`.
bool MayBreakBetween(char16_t before, char16_t after);

// The text in lines no wider than `maxWidth` by `width` (which measures a
// piece of the text), each as long as it can be, broken only where
// MayBreakBetween allows: a closing mark that would start the next line
// takes the character before it along. A piece with no allowed break inside
// the width stays whole and overflows. An empty text gives no lines.
std::vector<std::u16string_view> WrapLines(std::u16string_view text, int maxWidth,
                                           const std::function<int(std::u16string_view)>& width);

}  // namespace nurariko
