/*
 * Supplies the fonts and text colours that the window's controls share, working on copies of a
 * widget's palette and setting them back.
 */
#include "settings/settei_style.h"

#include <QPalette>
#include <QStringList>
#include <QWidget>

#include "common/game_face.h"

namespace nurariko {

QString DefaultFace() { return QString::fromUtf8(kFormFace); }

void InstallFaceSubstitutes() {
  const QStringList gothics{QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"),
                            QStringLiteral("Noto Sans CJK JP")};
  // Substitutes are tried in list order, and only when the named face is not installed.
  QFont::insertSubstitutions(DefaultFace(), gothics);
  QFont::insertSubstitutions(QStringLiteral("MS PGothic"), gothics);
}

QFont FaceFont(const QString& face, int pixelSize, bool bold) {
  QFont font(face);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

void SetTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    // Labels draw with WindowText and push buttons with ButtonText, so one call suits either.
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
      palette.setColor(group, role, colour);
  }
  widget->setPalette(palette);
}

}  // namespace nurariko
