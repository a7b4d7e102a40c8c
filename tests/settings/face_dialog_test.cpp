// The dialog of 書体の変更 offers the faces that write Japanese first and
// shows a Japanese sample in the face under the pointer.
#include "settings/face_dialog.h"

#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include "desktop/japanese_face.h"
#include "tests/settings/test_registry.h"

namespace nurariko::testing {
namespace {

class FaceDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void japaneseFacesComeFirstAndTheSampleIsJapaneseInTheSelectedFace() {
    const QString gothic = ProportionalJapaneseFamily();
    if (gothic.isEmpty()) QSKIP("no Japanese face installed");
    FaceDialog dialog(gothic);
    QCOMPARE(dialog.Face(), gothic);
    QCOMPARE(dialog.sample->font().family(), gothic);
    QVERIFY(dialog.sample->text().contains(QStringLiteral("四字熟語")));

    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    int lastJapanese = -1, firstOther = dialog.faces->count();
    for (int row = 0; row < dialog.faces->count(); ++row) {
      const QListWidgetItem* item = dialog.faces->item(row);
      if (!(item->flags() & Qt::ItemIsSelectable)) continue;  // a heading
      if (japanese.contains(item->text()))
        lastJapanese = row;
      else
        firstOther = std::min(firstOther, row);
    }
    QVERIFY(lastJapanese >= 0);
    QVERIFY2(lastJapanese < firstOther,
             qPrintable(QStringLiteral("%1 / %2").arg(lastJapanese).arg(firstOther)));

    // A heading is never the choice; another face is, and the sample follows.
    dialog.faces->setCurrentRow(0);
    QVERIFY(dialog.Face().isEmpty());
    if (firstOther < dialog.faces->count()) {
      dialog.faces->setCurrentRow(firstOther);
      QCOMPARE(dialog.Face(), dialog.faces->item(firstOther)->text());
      QCOMPARE(dialog.sample->font().family(), dialog.Face());
    }
  }
};

NURARIKO_SETTINGS_TEST(FaceDialogTest);

}  // namespace
}  // namespace nurariko::testing

#include "face_dialog_test.moc"
