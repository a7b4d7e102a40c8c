#include "settings/author_link.h"

<<<<<<< HEAD
#include <QUrl>

#include "common/shipped_files.h"

=======
>>>>>>> issue-14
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
<<<<<<< HEAD
  return QUrl::fromLocalFile(QString::fromStdString(ReadmePath(appDir))).toString();
=======
  return QString::fromUtf8(NURARIKO_HOMEPAGE);
>>>>>>> issue-14
}

}  // namespace nurariko
