// Qt's own dialogs speak the user's language.
#include "desktop/qt_translations.h"

#include <QApplication>
#include <QLocale>
#include <QTest>
#include <QTranslator>

#include "tests/settings/test_registry.h"

namespace nurariko::testing {
namespace {

// The answer is tested through QCoreApplication::translate, the lookup Qt's own widgets use, so no
// dialog has to be opened.
class QtTranslationsTest : public QObject {
  Q_OBJECT

 private slots:
  void standardDialogsFollowTheLocale() {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    QTranslator* japanese = InstallQtTranslations(*qApp);
    QLocale::setDefault(QLocale(QLocale::C));
    QTranslator* none = InstallQtTranslations(*qApp);
    // The default locale belongs to the whole process, which other test classes may share, so it
    // is put back before the first check that could return early.
    QLocale::setDefault(before);

    QVERIFY(japanese);
    const QString lookIn = QCoreApplication::translate("QFileDialog", "Look in:");
    QVERIFY2(lookIn != QStringLiteral("Look in:") && !lookIn.isEmpty(), qPrintable(lookIn));
    QVERIFY(!none);
    QApplication::removeTranslator(japanese);
    delete japanese;
    // With the Japanese translator removed, the lookup falls back to the source text.
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
  }
};

NURARIKO_SETTINGS_TEST(QtTranslationsTest);

}  // namespace
}  // namespace nurariko::testing

#include "qt_translations_test.moc"
