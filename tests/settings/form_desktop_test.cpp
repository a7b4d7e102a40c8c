// What the window hands to the desktop: the questions file and the link.
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "common/files.h"
#include "common/questions_template.h"
#include "settings/link_label.h"
#include "settings/settei_form.h"
#include "tests/settings/form_fixture.h"
#include "tests/settings/test_registry.h"

namespace nurariko::testing {
namespace {

// Both positions are filled in because a handler may read either one. No button is held, so this
// is a plain hover move, the kind a widget gets only with mouse tracking on. sendEvent returns
// after the handlers have run, so the caller can check the new style at once.
void MoveMouse(QWidget* widget, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

class FormDesktopTest : public QObject {
  Q_OBJECT

 private slots:
  void questionsFileMadeOnceThenOpened() {
    FormFixture fixture;
    auto form = fixture.Open();
    const std::string path = fixture.DataDir() + "追加問題.txt";
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(path));

    // The fixture makes only the folder app/data, so this first click has to create the file as
    // well as open it.
    form->BtnAddWord->click();
    QCOMPARE(ReadWholeFile(path), std::optional<std::string>(kQuestionsFileTemplate));
    QCOMPARE(fixture.dialogs.opened, QList<QUrl>{url});

    // The player's own questions are never replaced.
    WriteFileAtomically(path, "一石二鳥,いっせきにちょう,一つで二つの得\n");
    form->BtnAddWord->click();
    QCOMPARE(ReadWholeFile(path), std::optional<std::string>("一石二鳥,いっせきにちょう,一つで二つの得\n"));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(fixture.dialogs.opened, (QList<QUrl>{url, url}));
  }

  // With the study book beside it, the button opens the study book's editor
  // instead; a study book that does not start leaves the file to the desktop.
  void addWordOpensTheStudyBooksEditorWhenItIsBeside() {
    FormFixture fixture;
    auto form = fixture.Open();
    // AppDir() ends in '/', so the program's name can be appended directly. The script itself is
    // not run: ScriptedDialogs only records the request to start it.
    const std::string study = fixture.AppDir() + "nurariko-study";
    WriteFileAtomically(study, "#!/bin/sh\n");
    form->BtnAddWord->click();
    QVERIFY(fixture.dialogs.started.isEmpty());  // not executable: not a program
    QCOMPARE(fixture.dialogs.opened.size(), 1);

    // With perm_options::add the read and write bits stay. The default, replace, would leave the
    // owner with the execute bit alone.
    std::filesystem::permissions(study, std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    form->BtnAddWord->click();
    QCOMPARE(fixture.dialogs.started,
             (QList<QStringList>{{QString::fromStdString(study), QStringLiteral("--editor")}}));
    // Still 1, from the click before the file was executable: a program that starts replaces
    // opening the file and does not add to it.
    QCOMPARE(fixture.dialogs.opened.size(), 1);

    // The failed start is still recorded, so both lists grow from 1 to 2: the program is tried
    // first, then the file goes to the desktop.
    fixture.dialogs.canStart = false;
    form->BtnAddWord->click();
    QCOMPARE(fixture.dialogs.started.size(), 2);
    QCOMPARE(fixture.dialogs.opened.size(), 2);
  }

  void linkOpensTheAuthorsAddress() {
    FormFixture fixture;
    auto form = fixture.Open();
    const QString configured = QStringLiteral(NURARIKO_AUTHOR_URL);
    // With an empty address the comparison below could hold for a label that links nowhere.
    QVERIFY(!configured.isEmpty());
    QCOMPARE(form->LblURL->Address(), configured);

    QTest::mouseClick(form->LblURL, Qt::LeftButton);

    QCOMPARE(fixture.dialogs.opened, QList<QUrl>{QUrl(configured)});
  }

  // Whatever the build's address, the label shows what fits, and a click
  // opens the whole address.
  void longLinkIsElidedToFitButOpenedWhole() {
    FormFixture fixture;
    auto form = fixture.Open();
    // 20 + 200 + 4 = 224 characters, too wide for the label. The distinct tail "/end" would be
    // lost if a click opened the shown text instead of the address.
    const QString address = QStringLiteral("https://example.org/") + QString(200, QLatin1Char('x')) + "/end";
    form->LblURL->SetAddress(address);
    // Reads the font, text and width afresh on each call, so the same check serves before and
    // after the style changes.
    const auto fits = [&] {
      return form->LblURL->fontMetrics().horizontalAdvance(form->LblURL->text()) <=
             form->LblURL->contentsRect().width();
    };
    QVERIFY(form->LblURL->text().startsWith(QStringLiteral("https://example.org/")));
    // U+2026 is the ellipsis. It has to come last, so that the cut falls at the end and the host
    // stays readable.
    QVERIFY(form->LblURL->text().endsWith(QChar(0x2026)));
    QVERIFY(fits());

    // The hover style is bold and underlined: still fitting.
    form->LblURLMouseMove();
    QVERIFY(fits());

    QTest::mouseClick(form->LblURL, Qt::LeftButton);
    QCOMPARE(fixture.dialogs.opened, QList<QUrl>{QUrl(address)});

    // A short address after a long one has to appear unchanged, with no ellipsis left over.
    form->LblURL->SetAddress(QStringLiteral("https://a.example/"));
    QCOMPARE(form->LblURL->text(), QStringLiteral("https://a.example/"));
  }

  // Without a program to open them, the window says where they are.
  void unopenedFileOrLinkIsShownWithItsFullPath() {
    FormFixture fixture;
    // OpenDocument still records the URL but now returns false, which is what makes the window
    // fall back to a message.
    fixture.dialogs.desktopCanOpen = false;
    auto form = fixture.Open();

    form->BtnAddWord->click();
    QTest::mouseClick(form->LblURL, Qt::LeftButton);

    QCOMPARE(fixture.dialogs.messages.size(), 2);
    // Messages come in click order: the questions file first, then the link. The leading "\n"
    // requires the path to stand alone on the last line.
    QVERIFY(fixture.dialogs.messages[0].endsWith(QStringLiteral("\n") +
                                                 QString::fromStdString(fixture.DataDir() + "追加問題.txt")));
    QVERIFY(fixture.dialogs.messages[1].endsWith(QStringLiteral("\n") + form->LblURL->Address()));
  }

  void linkHighlightsUntilPointerReachesBareWindow() {
    FormFixture fixture;
    auto form = fixture.Open();
    // Gathers weight, underline and colour into one value, so a half-applied style fails the
    // comparison.
    const auto style = [&] {
      return std::tuple(form->LblURL->font().bold(), form->LblURL->font().underline(),
                        form->LblURL->palette().color(QPalette::WindowText));
    };
    QCOMPARE(style(), std::tuple(true, false, QColor(0, 128, 0)));

    MoveMouse(form->LblURL, {3, 3});
    QCOMPARE(style(), std::tuple(true, true, QColor(128, 0, 128)));

    // No leave event is sent to the label. The move delivered to the window itself has to restore
    // the resting style: bold, green and not underlined.
    MoveMouse(form.get(), {2, 2});
    QCOMPARE(style(), std::tuple(true, false, QColor(0, 128, 0)));
  }
};

NURARIKO_SETTINGS_TEST(FormDesktopTest);

}  // namespace
}  // namespace nurariko::testing

#include "form_desktop_test.moc"
