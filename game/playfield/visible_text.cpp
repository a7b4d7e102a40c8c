#include "game/playfield/visible_text.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace nurariko {

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// b[n] bounds the first n characters seen from the anchored end (b[0] bounds
// none), for at most `limit` characters.
std::vector<std::size_t> CharacterBounds(std::string_view utf8, std::size_t limit, TextAnchor anchor) {
  std::vector<std::size_t> bounds;
  if (anchor == TextAnchor::Left) {
    bounds.push_back(0);
    for (std::size_t i = 1; i <= utf8.size() && bounds.size() <= limit; ++i)
      if (i == utf8.size() || !IsContinuationByte(utf8[i])) bounds.push_back(i);
  } else {
    bounds.push_back(utf8.size());
    for (std::size_t i = utf8.size(); i-- > 0 && bounds.size() <= limit;)
      if (!IsContinuationByte(utf8[i])) bounds.push_back(i);
  }
  return bounds;
}

std::string_view Part(std::string_view utf8, std::size_t bound, TextAnchor anchor) {
  return anchor == TextAnchor::Left ? utf8.substr(0, bound) : utf8.substr(bound);
}

}  // namespace

std::string_view VisiblePart(TextWriter& writer, std::string_view utf8, int visibleWidth, TextAnchor anchor) {
  // A character that shows moves the pen by a pixel at least, so no more
  // characters than pixels can be seen: the measuring below stays short
  // however long the text.
  const auto bounds = CharacterBounds(utf8, std::size_t(std::max(visibleWidth, 1)), anchor);
  const auto width = [&](std::size_t n) { return writer.TextWidth(Part(utf8, bounds[n], anchor)); };
  std::size_t high = bounds.size() - 1;
  if (high == 0 || width(high) <= visibleWidth) return Part(utf8, bounds[high], anchor);
  // Width grows with the characters taken: the fewest that reach the edge.
  std::size_t low = 1;
  while (low < high) {
    const std::size_t middle = (low + high) / 2;
    if (width(middle) >= visibleWidth) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return Part(utf8, bounds[low], anchor);
}

}  // namespace nurariko
