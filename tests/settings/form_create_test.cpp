// What the window shows when it opens, from whatever settings file it finds.
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "common/encoding.h"
#include "settings/settei_form.h"
#include "tests/settings/form_fixture.h"
#include "tests/settings/test_registry.h"

namespace nurariko::testing {
namespace {

using namespace std::string_literals;

// Each case writes a settings file or leaves it out, opens the window through FormFixture and
// reads the widgets. The file has to be written before Open, because the window takes its state
// from it on opening.
class FormCreateTest : public QObject {
  Q_OBJECT

 private slots:
  // `hasFile` keeps a missing file apart from an empty one. The other columns after `bytes` are
  // what the window must show for that content.
  void opensFromSettingsFile_data() {
    QTest::addColumn<bool>("hasFile");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("musicLabel");
    QTest::addColumn<QString>("folderLabel");

    const QString gothic = QStringLiteral("ＭＳ Ｐゴシック");
    QTest::newRow("no file") << false << QByteArray() << gothic << 0 << QString() << QString();
    QTest::newRow("empty file") << true << QByteArray() << gothic << 0 << QString() << QString();
    // The `s` suffix keeps the length of the literal. It begins with a zero byte, so as a plain C
    // string it would be empty and repeat the row above.
    QTest::newRow("garbage") << true << QByteArray::fromStdString("\x00\xff[[=\n\x80\x81]\r=\n"s) << gothic
                             << 0 << QString() << QString();
    // Text that is no number counts as no setting, which gives choice 0.
    QTest::newRow("text for Settei") << true << QByteArray("[BGM]\r\nSettei=abc\r\n") << gothic << 0
                                     << QString() << QString();
    QTest::newRow("only Settei 1") << true << QByteArray("[BGM]\r\nSettei=1\r\n") << gothic << 1 << QString()
                                   << QString();
    // There are three choices, 0 to 2, so 3 ends on index 2 and enables the folder button.
    QTest::newRow("Settei 3 is the last choice")
        << true << QByteArray("[BGM]\r\nSettei=3\r\n") << gothic << 2 << QString() << QString();
    // -1 means that no radio button is checked; a negative value is not raised to 0, and both
    // change buttons stay disabled.
    QTest::newRow("Settei -3 is no choice")
        << true << QByteArray("[BGM]\r\nSettei=-3\r\n") << gothic << -1 << QString() << QString();
    // The name is stored as CP932 bytes and has to reach the label decoded.
    QTest::newRow("Shift-JIS face name")
        << true << QByteArray::fromStdString("[Font]\r\nName=" + Utf8ToCp932("IPAゴシック") + "\r\n")
        << QStringLiteral("IPAゴシック") << 0 << QString() << QString();
    // A long path keeps its first 5 and last 17 characters around "...", 25 in all. The 30
    // characters of the music path become "/home" + "..." + "sic/tracks/01.mp3". Both labels are
    // filled, although only the folder is the current choice.
    QTest::newRow("long paths shortened")
        << true
        << QByteArray(
               "[Font]\r\nName=Sans\r\n[BGM]\r\nSettei=2\r\nMusicName=/home/user/music/tracks/01.mp3\r\n"
               "MusicFolda=/home/user/music/tracks/album\r\n")
        << QStringLiteral("Sans") << 2 << QStringLiteral("/home...sic/tracks/01.mp3")
        << QStringLiteral("/home...usic/tracks/album");
  }

  void opensFromSettingsFile() {
    QFETCH(bool, hasFile);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, face);
    QFETCH(int, index);
    QFETCH(QString, musicLabel);
    QFETCH(QString, folderLabel);
    FormFixture fixture;
    if (hasFile) fixture.WriteSettei(bytes.toStdString());

    auto form = fixture.Open();

    QCOMPARE(form->LblFont->text(), face);
    // QFont::family returns the name that was asked for, so this holds even where the face is not
    // installed.
    QCOMPARE(form->LblFont->font().family(), face);
    QCOMPARE(form->BgmIndex(), index);
    QCOMPARE(form->LblMusicName->text(), musicLabel);
    QCOMPARE(form->LblMusicFolda->text(), folderLabel);
    // Index 1 enables only the file button and index 2 only the folder button; 0 and -1 enable
    // neither.
    QCOMPARE(form->BtnNameHenko->isEnabled(), index == 1);
    QCOMPARE(form->BtnFoldaHenko->isEnabled(), index == 2);
    // Restoring the choice opens no dialog, even with no file or folder stored.
    QCOMPARE(fixture.dialogs.musicFileCalls, 0);
    QVERIFY(fixture.dialogs.folderPrompts.isEmpty());
    QVERIFY(form->LblKakunin->isHidden());
  }

  // The stored name stays on the label; the face the game really draws in is
  // named beside it when no installed font carries that name.
  void namesTheFaceTheGameDrawsIn_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("named");
    QTest::newRow("the default face") << QString() << true;
    QTest::newRow("a face not installed: the game keeps its own") << QStringLiteral("No Such Face") << true;
    QTest::newRow("an installed face") << QStringLiteral("DejaVu Sans") << false;
    // The font is installed, and its Japanese name must be recognised as well as its Latin one, so
    // no substitute is named.
    QTest::newRow("a face by its Japanese name") << QStringLiteral("IPA Pゴシック") << false;
  }

  void namesTheFaceTheGameDrawsIn() {
    QFETCH(QString, stored);
    QFETCH(bool, named);
    FormFixture fixture;
    // The empty row writes no file, so the window falls back to its default face name.
    if (!stored.isEmpty())
      fixture.WriteSettei("[Font]\r\nName=" + Utf8ToCp932(stored.toStdString()) + "\r\n");
    auto form = fixture.Open();
    QCOMPARE(form->LblFont->text(), stored.isEmpty() ? QStringLiteral("ＭＳ Ｐゴシック") : stored);
    // isVisibleTo asks whether the label would show once the form does, so the answer does not
    // depend on the form being on screen.
    QCOMPARE(form->LblFontDrawn->isVisibleTo(form.get()), named);
    if (named) {
      // The game's own face, the proportional gothic, whatever fontconfig
      // would make of the unknown name itself.
      FormFixture fresh;
      // `fresh` has no settings file, so its label names the fallback for the default face; an
      // unknown stored name must lead to the same one.
      QCOMPARE(form->LblFontDrawn->text(), fresh.Open()->LblFontDrawn->text());
      QVERIFY2(form->LblFontDrawn->text().contains(QStringLiteral("IPA")),
               qPrintable(form->LblFontDrawn->text()));
      QCOMPARE(form->LblFont->toolTip(), form->LblFontDrawn->text());
    }
  }

  // Qt links the widgets of a window in a ring, so the walk starts at BtnAddWord and ends on
  // meeting it again. Labels and containers are in the ring too and are filtered out by focus
  // policy.
  void tabOrder() {
    FormFixture fixture;
    auto form = fixture.Open();
    QStringList chain;
    QWidget* widget = form->BtnAddWord;
    do {
      // Only the policy is tested, not whether the widget is enabled; BtnNameHenko and
      // BtnFoldaHenko are therefore listed although choice 0 disables both.
      if (widget->focusPolicy() & Qt::TabFocus) chain.append(widget->objectName());
      widget = widget->nextInFocusChain();
    } while (widget != form->BtnAddWord);
    // The extra parentheses keep the commas of the braced list from being read as further
    // arguments of the macro.
    QCOMPARE(chain, (QStringList{"BtnAddWord", "BtnFont", "RGBGMItem0", "RGBGMItem1", "RGBGMItem2",
                                 "BtnNameHenko", "BtnFoldaHenko", "ChkPack_shokyu", "ChkPack_chukyu",
                                 "ChkPack_jokyu", "BtnOK", "BtnCancel", "BtnControls"}));
  }
};

NURARIKO_SETTINGS_TEST(FormCreateTest);

}  // namespace
}  // namespace nurariko::testing

#include "form_create_test.moc"
