/*
 * Two macros that a build may define decide the address; the second is used when the first is
 * empty.
 */
#include "settings/author_link.h"

#ifndef NURARIKO_AUTHOR_URL
#define NURARIKO_AUTHOR_URL ""
#endif
#ifndef NURARIKO_HOMEPAGE
#define NURARIKO_HOMEPAGE ""
#endif

namespace nurariko {

QString AuthorLink() {
  const QString configured = QString::fromUtf8(NURARIKO_AUTHOR_URL);
  if (!configured.isEmpty()) return configured;
  return QString::fromUtf8(NURARIKO_HOMEPAGE);
}

}  // namespace nurariko
