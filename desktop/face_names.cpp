#include "desktop/face_names.h"

#include <QFontDatabase>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <string>
#include <vector>

#include "common/game_face.h"
#include "fonts/font_resolver.h"

namespace nurariko {

QString FaceFontconfigPicks(const QString& name) {
  const QString family = FaceNameQtLists(ResolvedFamilyNames(name.toStdString(), false));
  return family.isEmpty() ? name : family;
}

QString FaceDrawnInstead(const QString& stored) {
  const std::string name = stored.toStdString();
  // The game's writers ask for their face in bold.
  const std::vector<std::string> drawn =
      ResolvedFamilyNames(FaceTheGameApplies(name, InstalledFamilyNames()), true);
  if (drawn.empty() || std::find(drawn.begin(), drawn.end(), name) != drawn.end()) return QString();
  return FaceNameQtLists(drawn);
}

QString FaceNameQtLists(const std::vector<std::string>& names) {
  // fontconfig puts the name in the desktop's language first; the font dialog
  // selects a face only by a name its own list shows.
  const QStringList listed = QFontDatabase::families();
  for (const std::string& family : names)
    if (listed.contains(QString::fromStdString(family))) return QString::fromStdString(family);
  return names.empty() ? QString() : QString::fromStdString(names.front());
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
