// The music choices: the start-up guard, the file choice and the folder check.
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include "settings/link_label.h"
#include "settings/settei_form.h"
#include "settings/shorten_for_label.h"
#include "tests/settings/form_fixture.h"
#include "tests/settings/test_registry.h"

namespace nurariko::testing {
namespace {

const QString kNoMusicMessage = QStringLiteral(
    "選択したフォルダには音楽ファイルがありません。\n「変更」ボタンをクリックして\n他のフォルダを選んでくださ"
    "い。");

class FormMusicTest : public QObject {
  Q_OBJECT

 private slots:
  void choicesAreInertForTheFirst500ms() {
    FormFixture fixture;
    auto form = fixture.Open();

    // Inside the first 500 ms this must neither open the folder dialog nor enable its button.
    form->SelectBgmIndex(2);
    QVERIFY(fixture.dialogs.folderPrompts.isEmpty());
    QVERIFY(!form->BtnFoldaHenko->isEnabled());

    FormFixture::PassInertTime(*form);
    // No file is stored, so choice 1 has to ask for one, which shows that the guard has lifted.
    form->SelectBgmIndex(1);
    QCOMPARE(fixture.dialogs.musicFileCalls, 1);
  }

  // Thirty ticks of 100 ms. Each timer event is delivered at once, through the
  // timer's own signal, so no wall time passes.
  void timerRunsForThreeSeconds() {
    FormFixture fixture;
    auto form = fixture.Open();
    QCOMPARE(form->Timer1->interval(), 100);
    int events = 0;
    // The cap of 100 turns a timer that never stops into a failed count instead of an endless
    // loop.
    while (form->Timer1->isActive() && events < 100) {
      // QTimer ignores events that carry another id, so the event needs the id of the running
      // timer.
      QTimerEvent due(form->Timer1->timerId());
      QCoreApplication::sendEvent(form->Timer1, &due);
      ++events;
    }
    QCOMPARE(events, 30);
    QCOMPARE(form->Ticks(), 30);
  }

  void choosingFileWithNoneChosenOpensDialog() {
    FormFixture fixture;
    // There is one answer only. The first dialog takes it, and the later click on BtnNameHenko
    // meets an empty queue, which counts as a cancel.
    fixture.dialogs.musicFiles = {QStringLiteral("/home/user/曲/お気に入りの一曲です.mp3")};
    auto form = fixture.Open();
    FormFixture::PassInertTime(*form);

    form->SelectBgmIndex(1);
    QCOMPARE(fixture.dialogs.musicFileCalls, 1);
    QCOMPARE(form->MusicFile(), QStringLiteral("/home/user/曲/お気に入りの一曲です.mp3"));
    // The label shows the shortened form while MusicFile() keeps the full path.
    QCOMPARE(form->LblMusicName->text(), ShortenForLabel(form->MusicFile()));
    // The button keeps its state until the choice is made again.
    QVERIFY(!form->BtnNameHenko->isEnabled());
    QVERIFY(!form->BtnFoldaHenko->isEnabled());

    // Leaving the choice and coming back finds a file already chosen, so no second dialog opens
    // and BtnNameHenko becomes usable.
    form->SelectBgmIndex(0);
    form->SelectBgmIndex(1);
    QCOMPARE(fixture.dialogs.musicFileCalls, 1);
    QVERIFY(form->BtnNameHenko->isEnabled());

    // Cancelling a change keeps the file already chosen.
    form->BtnNameHenko->click();
    QCOMPARE(fixture.dialogs.musicFileCalls, 2);
    QCOMPARE(form->BgmIndex(), 1);
    QCOMPARE(form->MusicFile(), QStringLiteral("/home/user/曲/お気に入りの一曲です.mp3"));
  }

  void cancellingFirstFileReturnsToNoChange() {
    FormFixture fixture;
    auto form = fixture.Open();
    FormFixture::PassInertTime(*form);

    // The queue is empty, so the dialog is cancelled. With no earlier file to fall back on, the
    // choice itself returns to 0.
    form->SelectBgmIndex(1);

    QCOMPARE(fixture.dialogs.musicFileCalls, 1);
    QCOMPARE(form->BgmIndex(), 0);
    QVERIFY(form->MusicFile().isEmpty());
    QVERIFY(!form->BtnNameHenko->isEnabled());
    QVERIFY(!form->BtnFoldaHenko->isEnabled());
  }

  void folderCheck_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("empty folder") << QStringList{} << false;
    // Extensions are matched by exact case: .MP3, .Mid and .MID do not count, at the top or in a
    // subfolder.
    QTest::newRow("capital extensions")
        << QStringList{"music/SONG.MP3", "music/b.Mid", "music/sub/c.MID"} << false;
    // Only the end of the name counts, dot included: "mp3" has no dot, and "x.mp3.txt" and
    // ".mid.bak" end in something else.
    QTest::newRow("other files") << QStringList{"music/a.wav", "music/mp3", "music/x.mp3.txt",
                                                "music/.mid.bak"}
                                 << false;
    // The search goes down through subfolders and is not stopped by the text file at the top.
    QTest::newRow("three levels down") << QStringList{"music/a.txt", "music/a/b/c/x.mid"} << true;
    QTest::newRow("mp3 at the top") << QStringList{"music/x.mp3"} << true;
  }

  void folderCheck() {
    QFETCH(QStringList, files);
    QFETCH(bool, accepted);
    FormFixture fixture;
    // The stored choice 2 enables BtnFoldaHenko, since click() does nothing on a disabled button.
    // /old/folder also gives a known value to keep when the new folder is refused.
    fixture.WriteSettei("[BGM]\r\nSettei=2\r\nMusicFolda=/old/folder\r\n");
    // The "empty folder" row makes no files, so the folder has to be created here.
    QDir().mkpath(fixture.Path("music"));
    fixture.MakeFiles(files);
    fixture.dialogs.folders = {fixture.Path("music")};
    auto form = fixture.Open();
    FormFixture::PassInertTime(*form);

    form->BtnFoldaHenko->click();

    QCOMPARE(fixture.dialogs.folderPrompts,
             QStringList{
                 QStringLiteral("midiファイル・mp3ファイルが存在するフォルダかドライブを選んでください。")});
    const QString expected = accepted ? fixture.Path("music") : QStringLiteral("/old/folder");
    QCOMPARE(form->MusicFolder(), expected);
    QCOMPARE(form->LblMusicFolda->text(), ShortenForLabel(expected));
    QCOMPARE(fixture.dialogs.messages, accepted ? QStringList{} : QStringList{kNoMusicMessage});
    // Afterwards everything is usable again, by the selected choice.
    QVERIFY(form->LblKakunin->isHidden());
    for (QWidget* control :
         std::initializer_list<QWidget*>{form->BtnAddWord, form->BtnFont, form->RGBGM, form->BtnOK,
                                         form->BtnCancel, form->LblURL, form->BtnFoldaHenko})
      QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
    // Choice 2 is selected, so only the folder button comes back. The file button belongs to
    // choice 1.
    QVERIFY(!form->BtnNameHenko->isEnabled());
  }

  void everythingDisabledWhileFolderIsChosen() {
    FormFixture fixture;
    auto form = fixture.Open();
    // A QVERIFY that fails in the lambda leaves only the lambda, so this flag shows that the
    // dialog was reached and its checks ran to the end.
    bool checked = false;
    fixture.dialogs.whileChoosingFolder = [&] {
      // The window is never shown, so isVisible() would be false. isVisibleTo() asks whether the
      // label would appear along with the window.
      QVERIFY(form->LblKakunin->isVisibleTo(form.get()));
      for (QWidget* control :
           std::initializer_list<QWidget*>{form->BtnAddWord, form->BtnFont, form->RGBGM, form->BtnNameHenko,
                                           form->BtnFoldaHenko, form->BtnOK, form->BtnCancel, form->LblURL})
        QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
      // The title bar's close cannot end the window under the check.
      QVERIFY(!form->close());
      checked = true;
    };
    // Calls the handler directly, because with choice 0 the button is disabled and click() would
    // do nothing.
    form->BtnFoldaHenkoClick();
    QVERIFY(checked);
    QVERIFY(form->close());
  }

  void randomWithoutMusicKeepsChoiceButStoresNoChange() {
    FormFixture fixture;
    QDir().mkpath(fixture.Path("empty"));
    fixture.dialogs.folders = {fixture.Path("empty")};
    auto form = fixture.Open();
    FormFixture::PassInertTime(*form);

    form->SelectBgmIndex(2);

    QCOMPARE(fixture.dialogs.folderPrompts.size(), 1);
    QCOMPARE(fixture.dialogs.messages, QStringList{kNoMusicMessage});
    QVERIFY(form->MusicFolder().isEmpty());
    QCOMPARE(form->BgmIndex(), 2);
    QVERIFY(form->BtnFoldaHenko->isEnabled());

    // Choice 2 without an accepted folder becomes 0 on OK, in the window as well as in the file.
    form->BtnOK->click();
    QCOMPARE(form->BgmIndex(), 0);
    // ReadSettei() has removed any '\r', so this match works with either line ending.
    QVERIFY(fixture.ReadSettei()->find("Settei=0\n") != std::string::npos);
  }
};

NURARIKO_SETTINGS_TEST(FormMusicTest);

}  // namespace
}  // namespace nurariko::testing

#include "form_music_test.moc"
