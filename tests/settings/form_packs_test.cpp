// The pack choices: each pack's size from its file, the stored choice shown,
// and OK writing back what the game reads.
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include "common/files.h"
#include "common/profile_file.h"
#include "idioms/idiom_packs.h"
#include "settings/settei_form.h"
#include "tests/settings/form_fixture.h"
#include "tests/settings/test_registry.h"

namespace nurariko::testing {
namespace {

// Two rows the game can ask and one it cannot in shokyu, one in jokyu, and
// no chukyu file at all.
void WritePacks(const FormFixture& fixture) {
  fixture.MakeFiles({"app/data/packs/shokyu.tsv", "app/data/packs/jokyu.tsv"});
  WriteFileAtomically(fixture.DataDir() + "packs/shokyu.tsv",
                      "idiom\treading\tmeaning\n一石二鳥\tいっせきにちょう\t得をする\n"
                      "五文字熟語\tごもじ\t長い\n温故知新\tおんこちしん\t昔に学ぶ\n");
  WriteFileAtomically(fixture.DataDir() + "packs/jokyu.tsv",
                      "idiom\treading\tmeaning\n有耶無耶\tうやむや\tあいまいなこと\n");
}

QStringList Checked(const SetteiForm& form) {
  QStringList names;
  for (std::size_t i = 0; i < kIdiomPacks.size(); ++i)
    if (form.ChkPacks[i]->isChecked()) names.append(QString::fromLatin1(kIdiomPacks[i].name));
  return names;
}

class FormPacksTest : public QObject {
  Q_OBJECT

 private slots:
  void eachPackShowsTheIdiomsTheGameWouldRead() {
    FormFixture fixture;
    WritePacks(fixture);
    auto form = fixture.Open();
    QCOMPARE(form->GrpPacks->title(), QStringLiteral("出題する四字熟語"));
    QCOMPARE(form->ChkPacks[0]->text(), QStringLiteral("初級（2語）"));
    QCOMPARE(form->ChkPacks[1]->text(), QStringLiteral("中級（0語）"));
    QCOMPARE(form->ChkPacks[2]->text(), QStringLiteral("上級（1語）"));
    QVERIFY(form->ChkPacks[0]->isEnabled());
    QVERIFY(!form->ChkPacks[1]->isEnabled());
    QVERIFY(form->ChkPacks[2]->isEnabled());
  }

  void storedChoiceShownAndWrittenBack_data() {
    QTest::addColumn<QByteArray>("settei");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("toggle");  // index of the box clicked, -1 none
    QTest::addColumn<QString>("written");
    QTest::newRow("no Packs key: none") << QByteArray("[BGM]\nSettei=0\n") << QStringList{} << -1 << "";
    QTest::newRow("choosing one") << QByteArray() << QStringList{} << 2 << "jokyu";
    QTest::newRow("order and spaces do not count") << QByteArray("[Questions]\nPacks= jokyu ,shokyu\n")
                                                   << QStringList{"shokyu", "jokyu"} << -1 << "shokyu,jokyu";
    QTest::newRow("unchecking one") << QByteArray("[Questions]\nPacks=shokyu,jokyu\n")
                                    << QStringList{"shokyu", "jokyu"} << 0 << "jokyu";
    // A pack whose file is missing cannot be chosen here, but the player's
    // choice of it is not dropped behind their back.
    QTest::newRow("missing pack's choice kept")
        << QByteArray("[Questions]\nPacks=chukyu,expert\n") << QStringList{"chukyu"} << -1 << "chukyu";
  }

  void storedChoiceShownAndWrittenBack() {
    QFETCH(QByteArray, settei);
    QFETCH(QStringList, shown);
    QFETCH(int, toggle);
    QFETCH(QString, written);
    FormFixture fixture;
    WritePacks(fixture);
    if (!settei.isEmpty()) fixture.WriteSettei(settei.toStdString());
    auto form = fixture.Open();
    QCOMPARE(Checked(*form), shown);

    if (toggle >= 0) form->ChkPacks[std::size_t(toggle)]->click();
    form->BtnOK->click();

    const ProfileFile ini(fixture.SetteiPath());
    QCOMPARE(QString::fromStdString(ini.ReadString("Questions", "Packs", "(none)")), written);
  }

  void packChoicesAreOffWhileTheFolderIsChecked() {
    FormFixture fixture;
    WritePacks(fixture);
    fixture.MakeFiles({"music/a.mp3"});
    fixture.dialogs.folders = {fixture.Path("music")};
    auto form = fixture.Open();
    FormFixture::PassInertTime(*form);
    bool offDuringCheck = false;
    fixture.dialogs.whileChoosingFolder = [&] { offDuringCheck = !form->ChkPacks[0]->isEnabled(); };
    form->SelectBgmIndex(2);  // no folder yet: the folder dialog opens at once
    QVERIFY(offDuringCheck);
    QVERIFY(form->ChkPacks[0]->isEnabled());
    QVERIFY(!form->ChkPacks[1]->isEnabled());  // still no chukyu file
  }
};

NURARIKO_SETTINGS_TEST(FormPacksTest);

}  // namespace
}  // namespace nurariko::testing

#include "form_packs_test.moc"
