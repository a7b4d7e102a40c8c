// 「操作の設定」: choices that two commands would share are refused, the
// defaults come back with one button, and OK of the window stores them.
#include "settings/controls_dialog.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "common/profile_file.h"
#include "settings/settei_form.h"
#include "tests/settings/form_fixture.h"
#include "tests/settings/test_registry.h"

namespace nurariko::testing {
namespace {

// Looks the entry up by its stored name, not by the caption on screen; findData gives -1 for an
// unknown name. A failed QVERIFY returns from this helper only, so the calling test goes on.
void Choose(QComboBox* box, const char* name) {
  const int i = box->findData(QString::fromLatin1(name));
  QVERIFY(i >= 0);
  box->setCurrentIndex(i);
}

class ControlsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void aChoiceAnotherCommandHasIsRefusedWithAMessage() {
    ScriptedDialogs dialogs;
    ControlsDialog dialog(DefaultBindings(), dialogs);
    // The second argument selects the device: false reaches the `keys` table and true the `pad`
    // table, at the slot given last.
    Choose(dialog.ChoiceBox(ControlAction::Fire, false, 0), "Enter");
    QVERIFY(dialogs.messages.isEmpty());
    QCOMPARE(dialog.Bindings().keys[std::size_t(ControlAction::Fire)][0], std::string("Enter"));

    // By default the pad's "a" already belongs to Fire, so giving it to Pause as well is a clash.
    Choose(dialog.ChoiceBox(ControlAction::Pause, true, 0), "a");
    QCOMPARE(dialogs.messages.size(), 1);
    QCOMPARE(dialogs.messages[0],
             QStringLiteral("ボタン「A（下）」が「一時停止」と「発射」の両方に割り当てられています。\n"
                            "別のキーかボタンを選んでください。"));
    // The refused pick leaves no trace in the bindings: Pause still has its default "x".
    QCOMPARE(dialog.Bindings().pad[std::size_t(ControlAction::Pause)][0], std::string("x"));
    // The earlier choice stays.
    QCOMPARE(dialog.Bindings().keys[std::size_t(ControlAction::Fire)][0], std::string("Enter"));

    // Fire's key is still "Enter" at this point, so equality with the defaults shows that the
    // button undid an accepted choice.
    dialog.DefaultsButton()->click();
    QCOMPARE(dialog.Bindings(), DefaultBindings());
  }

  void okOfTheWindowStoresWhatTheDialogChoseAndTheGameReadsIt() {
    FormFixture fixture;
    fixture.WriteSettei("[Controls]\nStart=Enter\n");
    ControlBindings chosen = DefaultBindings();
    chosen.keys[std::size_t(ControlAction::Start)] = {"Enter", ""};
    chosen.pad[std::size_t(ControlAction::Fire)] = {"paddle1", "a"};
    // Queues the answer the scripted dialog gives when the window opens it; `controlsOffered`
    // records the bindings the window passed in.
    fixture.dialogs.controls.push_back(chosen);
    auto form = fixture.Open();
    form->BtnControls->click();
    QCOMPARE(fixture.dialogs.controlsOffered.size(), std::size_t(1));
    // Start was read from the file and handed to the dialog, which must open on the stored choice.
    QCOMPARE(fixture.dialogs.controlsOffered[0].keys[std::size_t(ControlAction::Start)][0],
             std::string("Enter"));
    form->BtnOKClick();
    // Reads the file back from disk and compares the whole set, so the actions the user left alone
    // must also come back with their default bindings.
    QCOMPARE(ReadBindings(ProfileFile(fixture.SetteiPath())), chosen);
  }

  void cancelOfTheDialogChangesNothing() {
    FormFixture fixture;
    // The file starts without a [Controls] section, so finding one after OK would mean that the
    // cancelled dialog had still been stored.
    fixture.WriteSettei("[Font]\nName=x\n");
    auto form = fixture.Open();
    form->BtnControls->click();  // the scripted dialog cancels
    form->BtnOKClick();
    QVERIFY(fixture.ReadSettei()->find("[Controls]") == std::string::npos);
  }
};

NURARIKO_SETTINGS_TEST(ControlsDialogTest);

}  // namespace
}  // namespace nurariko::testing

#include "controls_dialog_test.moc"
