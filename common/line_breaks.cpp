#include "common/line_breaks.h"

namespace nurariko {
namespace {

// Marks a line may not start with: closing punctuation and brackets, the
// small kana, the iteration and prolonged sound marks.
constexpr std::u16string_view kNoLineStart =
    u"、。，．・：；？！）」』】〕〉》］｝〙〗’”,.:;?!)]}"
    u"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
    u"ーゝゞヽヾ々〻ｧｨｩｪｫｯｬｭｮｰ゛゜";
// Marks a line may not end with: opening brackets and quotes.
constexpr std::u16string_view kNoLineEnd = u"（「『【〔〈《［｛〘〖‘“([{";

bool IsAsciiWordChar(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

bool MayBreakBetween(char16_t before, char16_t after) {
  if (IsLowSurrogate(after)) return false;  // never inside one character
  if (kNoLineStart.find(after) != std::u16string_view::npos) return false;
  if (kNoLineEnd.find(before) != std::u16string_view::npos) return false;
  return !(IsAsciiWordChar(before) && IsAsciiWordChar(after));
}

std::vector<std::u16string_view> WrapLines(std::u16string_view text, int maxWidth,
                                           const std::function<int(std::u16string_view)>& width) {
  std::vector<std::u16string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    // The longest piece that fits; then back to the last place a line may end.
    std::size_t end = start + 1;
    while (end < text.size() && width(text.substr(start, end + 1 - start)) <= maxWidth) ++end;
    if (end < text.size()) {
      std::size_t cut = end;
      while (cut > start && !MayBreakBetween(text[cut - 1], text[cut])) --cut;
      if (cut == start) {  // nowhere to break within the width: overflow to the next allowed place
        cut = end;
        while (cut < text.size() && !MayBreakBetween(text[cut - 1], text[cut])) ++cut;
      }
      end = cut;
    }
    lines.push_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

}  // namespace nurariko
