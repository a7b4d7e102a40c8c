// OK writes the settings file the game reads; Cancel writes nothing.
#include <sys/stat.h>
#include <unistd.h>

#include <QButtonGroup>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "common/profile_file.h"
#include "fonts/font_resolver.h"
#include "settings/settei_form.h"
#include "tests/settings/form_fixture.h"
#include "tests/settings/test_registry.h"

namespace nurariko::testing {
namespace {

// The game's own face under the name Qt's font list shows for it: the
// English one, or under a Japanese locale "IPA Pゴシック".
bool IsTheGameFaceAsQtListsIt(const QString& family) {
  // Both halves are needed: a name can resolve to the face without being in Qt's list, and a
  // listed name can belong to another face.
  return QFontDatabase::families().contains(family) &&
         ResolvesToFamily(family.toStdString(), "IPAPGothic", false);
}

// Sizes are in pixels, so tests can compare pixelSize() exactly, whatever the screen's resolution.
QFont PixelFont(const QString& family, int pixels, bool bold) {
  QFont font(family);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// The text without its empty lines.
std::string WithoutBlankLines(const std::string& text) {
  // Drops a newline at the very start or right after another one: "\n\n[A]\n\n[B]\n" becomes
  // "[A]\n[B]\n".
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\n' && (out.empty() || out.back() == '\n'))) out += text[i];
  return out;
}

class FormSaveTest : public QObject {
  Q_OBJECT

 private slots:
  void okAppendsItsKeysInOrder() {
    FormFixture fixture;
    const std::string other = "[Other]\nkey=value\n; a note\n";
    fixture.WriteSettei(other);
    auto form = fixture.Open();

    form->BtnOK->click();

    const std::string text = *fixture.ReadSettei();
    // Sections the window does not know, comments included, have to stay unchanged at the front,
    // with the new sections after them.
    QVERIFY(text.starts_with(other));
    // The order of sections and keys is fixed, but blank lines between them are not. The font name
    // is written even though no font was chosen.
    QCOMPARE(WithoutBlankLines(text.substr(other.size())),
             std::string("[Font]\nName=ＭＳ Ｐゴシック\n[BGM]\nSettei=0\nMusicName=\nMusicFolda=\n"
                         "[Questions]\nPacks=\n"));
    QVERIFY(form->isHidden());
  }

  void okUpdatesExistingSectionsInPlace() {
    FormFixture fixture;
    // MusicFolda is absent from [BGM] and the file has no [Font], so one save has to update keys,
    // add a key and add a section.
    fixture.WriteSettei("[BGM]\r\nVolume=3\r\nSettei=1\r\nMusicName=/m/a.mid\r\n[Other]\r\nkey=value\r\n");
    auto form = fixture.Open();

    form->BtnOK->click();

    const std::string text = *fixture.ReadSettei();
    QVERIFY(text.starts_with("[BGM]\nVolume=3\nSettei=1\nMusicName=/m/a.mid\n"));
    // The missing key goes at the end of its own section, before [Other]. Appended to the end of
    // the file it would belong to [Other].
    QVERIFY(text.find("MusicFolda=\n[Other]\nkey=value\n") != std::string::npos);
    QVERIFY(text.find("[Font]\nName=ＭＳ Ｐゴシック") != std::string::npos);
  }

  void storedModeWrittenBack_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("hasFolder");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("written");
    QTest::newRow("3 with a folder") << "3" << true << 2 << 2;
    // A stored 3 is shown as 2, the highest choice. OK then finds no folder for choice 2 and
    // writes 0.
    QTest::newRow("3 without a folder") << "3" << false << 2 << 0;
    QTest::newRow("7 with a folder") << "7" << true << 2 << 2;
    // A negative value becomes -1 and is written back as -1, not as 0.
    QTest::newRow("-3") << "-3" << false << -1 << -1;
    // Unlike choice 2 without a folder, choice 1 without a file is kept.
    QTest::newRow("1 without a file") << "1" << false << 1 << 1;
  }

  void storedModeWrittenBack() {
    QFETCH(QString, stored);
    QFETCH(bool, hasFolder);
    QFETCH(int, shown);
    QFETCH(int, written);
    FormFixture fixture;
    fixture.WriteSettei("[BGM]\r\nSettei=" + stored.toStdString() + "\r\n" +
                        (hasFolder ? "MusicFolda=/music\r\n" : ""));
    auto form = fixture.Open();
    QCOMPARE(form->BgmIndex(), shown);

    form->BtnOK->click();

    // No row expects the default of 99, so a missing key cannot pass for a written one.
    QCOMPARE(ProfileFile(fixture.SetteiPath()).ReadInteger("BGM", "Settei", 99), written);
  }

  void cancelWritesNothing_data() {
    QTest::addColumn<bool>("hasFile");
    QTest::newRow("existing file") << true;
    QTest::newRow("no file") << false;
  }

  void cancelWritesNothing() {
    QFETCH(bool, hasFile);
    FormFixture fixture;
    const std::string original = "[BGM]\nSettei=2\nMusicFolda=/music\n";
    if (hasFile) fixture.WriteSettei(original);
    // The font and the music file are both changed before Cancel, so there is something that could
    // wrongly reach the file.
    fixture.dialogs.fonts = {PixelFont("Sans", 12, false)};
    fixture.dialogs.musicFiles = {QStringLiteral("/m/a.mp3")};
    auto form = fixture.Open();
    FormFixture::PassInertTime(*form);
    form->BtnFont->click();
    form->SelectBgmIndex(1);

    form->BtnCancel->click();

    QVERIFY(form->isHidden());
    // An empty result has to stay empty: Cancel must not create a file where there was none.
    QCOMPARE(fixture.ReadSettei(), hasFile ? std::optional(original) : std::nullopt);
  }

  // Read back through the profile reader, as the game reads the file.
  void gameReadsWhatOkWrote() {
    FormFixture fixture;
    const QString folder = fixture.Path("音楽/お気に入り");
    // The folder needs one real .mid file to pass the music check.
    fixture.MakeFiles({"音楽/お気に入り/曲.mid"});
    // This file is not created: a chosen music file is stored by its path alone.
    const QString file = fixture.Path("音楽/一曲目.mp3");
    fixture.dialogs.fonts = {PixelFont("IPAゴシック", 30, true)};
    fixture.dialogs.folders = {folder};
    fixture.dialogs.musicFiles = {file};
    auto form = fixture.Open();
    FormFixture::PassInertTime(*form);

    form->BtnFont->click();
    // Choice 2 fills in the folder and choice 1 then fills in the file. The last choice decides
    // Settei, yet both paths are expected in the file.
    form->SelectBgmIndex(2);
    form->SelectBgmIndex(1);
    form->BtnOK->click();

    const ProfileFile ini(fixture.SetteiPath());
    QCOMPARE(ini.ReadString("Font", "Name", ""), std::string("IPAゴシック"));
    QCOMPARE(ini.ReadInteger("BGM", "Settei", 0), 1);
    QCOMPARE(ini.ReadString("BGM", "MusicName", ""), file.toStdString());
    QCOMPARE(ini.ReadString("BGM", "MusicFolda", ""), folder.toStdString());
    // Only the face is taken from the font dialog.
    QCOMPARE(form->LblFont->font().pixelSize(), 16);
    QVERIFY(!form->LblFont->font().bold());
  }

  // The dialog opens on the face fontconfig makes of the last confirmed name
  // (at first the game's default name, which no installed font carries),
  // under the name Qt's list shows for it in the desktop's language, and
  // a confirmed face is stored as fontconfig names it, without Qt's foundry tag.
  void fontDialogOpensOnTheInstalledFaceAndStoresFontconfigsName_data() {
    // listedByQt is the family the dialog returns, stored is what the label and the file must
    // show, and offeredNext is what the second opening must start from.
    QTest::addColumn<QString>("listedByQt");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("offeredNext");
    QTest::newRow("plain family") << "DejaVu Sans"
                                  << "DejaVu Sans"
                                  << "DejaVu Sans";
    QTest::newRow("foundry tag") << "DejaVu Serif [PfEd]"
                                 << "DejaVu Serif"
                                 << "DejaVu Serif";
    // The foundry tag is removed even when the face is not installed.
    QTest::newRow("tag of a face not installed") << "Nimbus Sans [urw]"
                                                 << "Nimbus Sans"
                                                 << "";
    QTest::newRow("localized name") << "IPA Pゴシック"
                                    << "IPA Pゴシック"
                                    << "IPAPGothic";
    QTest::newRow("game default") << "ＭＳ Ｐゴシック"
                                  << "ＭＳ Ｐゴシック"
                                  << "IPAPGothic";
  }

  void fontDialogOpensOnTheInstalledFaceAndStoresFontconfigsName() {
    QFETCH(QString, listedByQt);
    QFETCH(QString, stored);
    QFETCH(QString, offeredNext);
    FormFixture fixture;
    // The stored name does not decide the first offer: until a face is confirmed, the dialog
    // starts from the game's face.
    fixture.WriteSettei("[Font]\nName=Stored Face\n");
    const QFont chosen = PixelFont(listedByQt, 20, true);
    // The second answer is a cancel, so the second click only reveals what is offered and must
    // leave the confirmed face in place.
    fixture.dialogs.fonts = {chosen, std::nullopt};
    auto form = fixture.Open();

    form->BtnFont->click();
    form->BtnFont->click();
    form->BtnOK->click();

    QCOMPARE(fixture.dialogs.fontsOffered.size(), 2);
    QVERIFY2(IsTheGameFaceAsQtListsIt(fixture.dialogs.fontsOffered[0].family()),
             qPrintable(fixture.dialogs.fontsOffered[0].family()));
    QCOMPARE(fixture.dialogs.fontsOffered[0].pixelSize(), 12);
    // The game's face goes by different names in different locales, so it is checked by what it
    // resolves to. An empty offeredNext skips the family check.
    if (offeredNext == QStringLiteral("IPAPGothic")) {
      QVERIFY2(IsTheGameFaceAsQtListsIt(fixture.dialogs.fontsOffered[1].family()),
               qPrintable(fixture.dialogs.fontsOffered[1].family()));
    } else if (!offeredNext.isEmpty()) {
      QCOMPARE(fixture.dialogs.fontsOffered[1].family(), offeredNext);
    }
    // The next dialog starts with the confirmed size and weight, 20 pixels and bold, although only
    // the face is stored.
    QCOMPARE(fixture.dialogs.fontsOffered[1].pixelSize(), 20);
    QVERIFY(fixture.dialogs.fontsOffered[1].bold());
    QCOMPARE(form->LblFont->text(), stored);
    QCOMPARE(ProfileFile(fixture.SetteiPath()).ReadString("Font", "Name", ""), stored.toStdString());
  }

  void failedWriteKeepsWindowOpenAndFileWhole_data() {
    QTest::addColumn<bool>("blockedFolder");
    QTest::addColumn<QString>("musicFile");
    QTest::addColumn<bool>("readOnlyFile");
    QTest::addColumn<QString>("reason");
    const QString lineBreak =
        QStringLiteral("書体・曲・フォルダの名前に改行が含まれているため書き込めません。");
    // A data folder below a plain file cannot be written, even by root.
    QTest::newRow("unwritable folder")
        << true << QStringLiteral("/m/a.mp3") << false
        << QStringLiteral("保存先のフォルダの途中にフォルダではないファイルがあります。");
    // Written as it stands, this name would break its entry in two: "MusicName=/m/a" and a stray
    // line "b.mp3".
    QTest::newRow("line feed in a path") << false << QStringLiteral("/m/a\nb.mp3") << false << lineBreak;
    QTest::newRow("carriage return in a path")
        << false << QStringLiteral("/m/a\rb.mp3") << false << lineBreak;
    // The user made the file read-only: it is theirs to keep, whoever runs the program.
    QTest::newRow("read-only settei.ini")
        << false << QStringLiteral("/m/a.mp3") << true
        << QStringLiteral("ファイルが書き換えられないよう保護されています。");
  }

  void failedWriteKeepsWindowOpenAndFileWhole() {
    QFETCH(bool, blockedFolder);
    QFETCH(QString, musicFile);
    QFETCH(bool, readOnlyFile);
    QFETCH(QString, reason);
    FormFixture fixture;
    const std::string original = "[BGM]\nSettei=0\n";
    fixture.WriteSettei(original);
    // File modes do not stop root from writing, but the row expects a refusal for root too. The
    // mode is set after WriteSettei(), which has to write the file first.
    if (readOnlyFile) ::chmod(fixture.SetteiPath().c_str(), 0444);
    fixture.MakeFiles({"blocker"});
    fixture.dialogs.musicFiles = {musicFile};
    // "blocker" is a plain file, so the folder blocker/data/ cannot be created below it.
    auto form = blockedFolder ? fixture.Open(fixture.Path("blocker/data/").toStdString()) : fixture.Open();
    FormFixture::PassInertTime(*form);
    // Takes musicFile from the dialog, so OK has that name to write.
    form->SelectBgmIndex(1);
    // The window has to be shown, or the later isVisible() check could not tell an open window
    // from a closed one.
    form->show();

    form->BtnOK->click();

    QCOMPARE(fixture.dialogs.messages.size(), 1);
    const QStringList lines = fixture.dialogs.messages[0].split(QLatin1Char('\n'));
    // Exactly three lines: a message that repeated the chosen name with its line feed would split
    // into more.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QStringLiteral("設定を保存できませんでした。"));
    // The path comes from the window, because in the blocked row its data folder differs from the
    // fixture's.
    QCOMPARE(lines[1], QStringLiteral("保存先: ") + QString::fromStdString(form->SetteiFilePath()));
    QCOMPARE(lines[2], reason);
    QVERIFY(form->isVisible());
    QCOMPARE(fixture.ReadSettei(), std::optional(original));
    // After a failed save the window still answers Cancel, so the player can leave without saving.
    form->BtnCancel->click();
    QVERIFY(form->isHidden());
  }
};

NURARIKO_SETTINGS_TEST(FormSaveTest);

}  // namespace
}  // namespace nurariko::testing

#include "form_save_test.moc"
