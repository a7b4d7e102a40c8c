// The window answers the keys desktop users expect: Enter presses the
// focused button (OK when no button has the focus), Esc is Cancel, and the
// focus comes back to the button that opened the folder dialog.
#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "tests/settings/form_fixture.h"
#include "tests/settings/test_registry.h"

namespace nurariko::testing {
namespace {

class FormKeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  // A row expects one of three outcomes: the font dialog opens and the window stays, the window
  // saves and closes, or it closes without saving.
  void enterAndEscape_data() {
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("fontDialogOpened");
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("closed");
    QTest::newRow("Enter on the font button") << "BtnFont" << int(Qt::Key_Return) << true << false << false;
    QTest::newRow("keypad Enter on the font button")
        << "BtnFont" << int(Qt::Key_Enter) << true << false << false;
    QTest::newRow("Enter on Cancel") << "BtnCancel" << int(Qt::Key_Return) << false << false << true;
    QTest::newRow("Enter on OK") << "BtnOK" << int(Qt::Key_Return) << false << true << true;
    QTest::newRow("Enter on a music choice is OK")
        << "RGBGMItem0" << int(Qt::Key_Return) << false << true << true;
    QTest::newRow("Esc on the font button is Cancel")
        << "BtnFont" << int(Qt::Key_Escape) << false << false << true;
    QTest::newRow("Esc on OK is Cancel") << "BtnOK" << int(Qt::Key_Escape) << false << false << true;
  }

  void enterAndEscape() {
    QFETCH(QString, focused);
    QFETCH(int, key);
    QFETCH(bool, fontDialogOpened);
    QFETCH(bool, written);
    QFETCH(bool, closed);
    FormFixture fixture;
    auto form = fixture.Open();
    form->show();
    // The lookup goes by object name, so the names in the rows have to match the widgets' own.
    auto* target = form->findChild<QWidget*>(focused);
    QVERIFY(target);
    target->setFocus();
    // focusWidget() is the window's own record of its focus child, which holds even if the
    // platform has not made the window active.
    QCOMPARE(form->focusWidget(), target);

    // Qt reports a real keypad Enter with KeypadModifier, so the simulated key carries it too.
    QTest::keyClick(target, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);

    QCOMPARE(fixture.dialogs.fontsOffered.size(), fontDialogOpened ? 1 : 0);
    // No settei.ini exists at the start, so having one now means that OK wrote it.
    QCOMPARE(fixture.ReadSettei().has_value(), written);
    QCOMPARE(form->isHidden(), closed);
  }

  void focusReturnsToWhatOpenedTheFolderDialog() {
    FormFixture fixture;
    // Choice 2 with a stored folder leaves BtnFoldaHenko enabled. A disabled button could not take
    // the focus or answer the key.
    fixture.WriteSettei("[BGM]\nSettei=2\nMusicFolda=/somewhere\n");
    auto form = fixture.Open();
    form->show();
    FormFixture::PassInertTime(*form);

    form->BtnFoldaHenko->setFocus();
    QTest::keyClick(form->BtnFoldaHenko, Qt::Key_Return);
    QCOMPARE(fixture.dialogs.folderPrompts.size(), 1);
    // The folder queue is empty, so the dialog was cancelled. The button was disabled while the
    // dialog was open, which takes the focus from it, so the window has to give it back.
    QCOMPARE(form->focusWidget(), form->BtnFoldaHenko);

    // Choosing "ランダムに流す" with no folder accepted opens the dialog at once.
    fixture.WriteSettei("[BGM]\nSettei=0\n");
    auto fresh = fixture.Open();
    fresh->show();
    FormFixture::PassInertTime(*fresh);
    auto* random = fresh->RGBGMItems->button(2);
    random->setFocus();
    // Space selects the radio button. Enter would count as OK and close the window.
    QTest::keyClick(random, Qt::Key_Space);
    // Both windows share one fixture, so this is the earlier prompt plus the new one.
    QCOMPARE(fixture.dialogs.folderPrompts.size(), 2);
    QCOMPARE(fresh->focusWidget(), random);
  }
};

NURARIKO_SETTINGS_TEST(FormKeyboardTest);

}  // namespace
}  // namespace nurariko::testing

#include "form_keyboard_test.moc"
