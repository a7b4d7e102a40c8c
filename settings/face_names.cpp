#include "settings/face_names.h"

#include <QRegularExpression>

#include "fonts/font_resolver.h"

namespace nurariko {

QString FaceFontconfigPicks(const QString& name) {
  const auto family = ResolvedFamilyName(name.toStdString(), false);
  return family ? QString::fromStdString(*family) : name;
}

QString FaceNameToStore(const QString& qtFamily) {
  // A family whose own name ends in brackets keeps them.
  if (FamilyInstalled(qtFamily.toStdString())) return qtFamily;
  static const QRegularExpression foundryTag(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
  QString family = qtFamily;
  family.remove(foundryTag);
  return family;
}

}  // namespace nurariko
