#include "desktop/japanese_face.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>

#include "desktop/face_names.h"
#include "fonts/font_resolver.h"

namespace nurariko {

QString ProportionalJapaneseFamily() { return FaceNameQtLists(ProportionalJapaneseFamilyNames()); }

void PreferProportionalJapaneseFace() {
  QFont font = QApplication::font();
  const QString writesJapanese = QRawFont::fromFont(font, QFontDatabase::Japanese).familyName();
  if (!FixedWidthJapaneseFamily(writesJapanese.toStdString())) return;
  const QString proportional = ProportionalJapaneseFamily();
  if (proportional.isEmpty()) return;
  // A Latin face the desktop chose keeps the Latin letters; Japanese falls
  // through to the proportional face.
  QStringList families;
  const QString primary = QFontInfo(font).family();
  if (!FixedWidthJapaneseFamily(primary.toStdString())) families << primary;
  families << proportional;
  font.setFamilies(families);
  QApplication::setFont(font);
}

}  // namespace nurariko
