// Qt's own file dialog names folders in Japanese and shows its columns whole.
#include "desktop/file_dialog.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QHeaderView>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QTreeView>

#include "desktop/qt_translations.h"
#include "tests/settings/test_registry.h"

namespace nurariko::testing {
namespace {

// Checks the dialog through its real detail view, because both the translated text and the column
// widths exist only once Qt has filled and laid out that view.
class FileDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void foldersAreNamedInJapaneseAndNoColumnIsCut() {
    // The default locale is Japanese only while the translations are installed. It is put back
    // before the first check, since a failing QVERIFY returns at once and would leave it changed
    // for later tests.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    QTranslator* japanese = InstallQtTranslations(*qApp);
    QLocale::setDefault(before);
    QVERIFY(japanese);
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("曲のフォルダ")));

    QFileDialog dialog(nullptr, QString(), folder.path());
    // A native dialog has no Qt child widgets, so the tree view looked up below would not be
    // found.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    DressFileDialog(dialog);
    dialog.show();
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    QVERIFY(details);
    QAbstractItemModel* model = details->model();
    // The file system model reads the folder in the background, so the row count is polled while
    // events run. The one subfolder made above is the one row.
    QTRY_COMPARE(model->rowCount(details->rootIndex()), 1);
    // Columns of Qt's file system model run name 0, size 1, kind 2, date 3.
    constexpr int kKind = 2;
    const QString kind = model->index(0, kKind, details->rootIndex()).data().toString();
    QCOMPARE(kind, QCoreApplication::translate("QFileDialog", "Folder"));
    // Without a translation both sides of the comparison above would be the English "Folder" and
    // agree; this check rules that out.
    QVERIFY2(kind != QStringLiteral("Folder"), qPrintable(kind));
    const QFontMetrics metrics(details->font());
    // Column 0, the name, is left out of the width check. The widths are polled because the header
    // may settle only after the dialog is shown.
    for (int column = 1; column < details->header()->count(); ++column) {
      const QString text = model->index(0, column, details->rootIndex()).data().toString();
      QTRY_VERIFY2(details->header()->sectionSize(column) > metrics.horizontalAdvance(text),
                   qPrintable(QStringLiteral("column %1: %2").arg(column).arg(text)));
    }
    dialog.close();
    // The translator is taken off the application before it is deleted, so that later tests in the
    // process see untranslated text again.
    QApplication::removeTranslator(japanese);
    delete japanese;
  }
};

NURARIKO_SETTINGS_TEST(FileDialogTest);

}  // namespace
}  // namespace nurariko::testing

#include "file_dialog_test.moc"
