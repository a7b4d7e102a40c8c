#include "settings/author_link.h"

#include <QUrl>

#include "common/shipped_files.h"

#ifndef NURARIKO_AUTHOR_URL
#define NURARIKO_AUTHOR_URL ""
#endif

namespace nurariko {

QString AuthorLink(const std::string& appDir) {
  const QString configured = QString::fromUtf8(NURARIKO_AUTHOR_URL);
  if (!configured.isEmpty()) return configured;
  return QUrl::fromLocalFile(QString::fromStdString(ReadmePath(appDir))).toString();
}

}  // namespace nurariko
