#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QRawFont>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "desktop/japanese_face.h"
#include "desktop/window_fit.h"
#include "fonts/font_resolver.h"
#include "tests/settings/test_registry.h"

namespace {

// What the Qt programs do with the desktop they find: its screen and its fonts.
class DesktopFitTest : public QObject {
  Q_OBJECT

 private slots:
  // The study book asks for 900 x 580; a screen at twice the scale offers
  // fewer pixels than that. The frame's top-left, the title bar, stays inside.
  void windowsFitTheAvailableArea_data() {
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<QSize>("minimum");
    const QSize available = QApplication::primaryScreen()->availableGeometry().size();
    QTest::newRow("small") << QSize(300, 200) << QSize(0, 0);
    QTest::newRow("study book") << QSize(900, 580) << QSize(0, 0);
    QTest::newRow("twice the screen") << available * 2 << QSize(0, 0);
    QTest::newRow("cannot shrink enough") << available * 2 << available + QSize(100, 100);
  }

  void windowsFitTheAvailableArea() {
    QFETCH(QSize, asked);
    QFETCH(QSize, minimum);
    const QRect available = QApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.setMinimumSize(minimum);
    window.resize(asked);
    nurariko::FitToScreen(window);

    QVERIFY(available.contains(window.pos()));
    if (minimum.width() > available.width()) {
      QCOMPARE(window.pos(), available.topLeft());
      return;
    }
    // Room for the frame around it, and as large as it asked where it fits.
    QVERIFY2(window.width() + 16 <= available.width(), qPrintable(QString::number(window.width())));
    QVERIFY(window.height() + 48 <= available.height());
    QCOMPARE(window.size(), asked.boundedTo(available.size() - QSize(16, 48)));
    // Centred: as much room on either side.
    const int left = window.x() - available.x(),
              right = available.right() + 1 - (window.x() + window.width() + 16);
    QVERIFY(std::abs(left - right) <= 1);
  }

  // fontconfig answers the desktop's default with the fixed-width gothic for
  // Japanese; the programs write their Japanese in the proportional one.
  void japaneseTextIsWrittenInTheProportionalFace() {
    const QFont saved = QApplication::font();
    QApplication::setFont(QFont(QStringLiteral("IPAGothic"), 12));
    QVERIFY(nurariko::FixedWidthJapaneseFamily(
        QRawFont::fromFont(QApplication::font(), QFontDatabase::Japanese).familyName().toStdString()));

    nurariko::PreferProportionalJapaneseFace();

    const QLabel label(QStringLiteral("苦手な四字熟語"));
    const QString used = QRawFont::fromFont(label.font(), QFontDatabase::Japanese).familyName();
    QVERIFY2(nurariko::ResolvesToFamily(used.toStdString(), "IPAPGothic", false), qPrintable(used));
    QCOMPARE(label.font().pointSize(), 12);

    // A proportional face the desktop chose stays.
    QApplication::setFont(QFont(QStringLiteral("IPAPGothic"), 11));
    nurariko::PreferProportionalJapaneseFace();
    QCOMPARE(QApplication::font().families(), QStringList{QStringLiteral("IPAPGothic")});
    QApplication::setFont(saved);
  }
};

NURARIKO_SETTINGS_TEST(DesktopFitTest);

}  // namespace

#include "desktop_fit_test.moc"
