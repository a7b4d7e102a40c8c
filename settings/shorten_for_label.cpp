/*
 * Cuts out the middle: 40 units become 5 + 3 + 17 = 25.
 */
#include "settings/shorten_for_label.h"

namespace nurariko {

QString ShortenForLabel(const QString& text) {
  constexpr qsizetype kLimit = 25, kHead = 5, kTail = 17;
  if (text.size() <= kLimit) return text;
  return text.left(kHead) + QStringLiteral("...") + text.right(kTail);
}

}  // namespace nurariko
