/*
 * Checks that text of up to 25 characters is shown whole and longer text becomes its first 5
 * characters, three dots and its last 17. QtTest calls the checking slot once for each row of the
 * data slot with the same name.
 */
#include "settings/shorten_for_label.h"

#include <QTest>

#include "tests/settings/test_registry.h"

namespace {

class ShortenForLabelTest : public QObject {
  Q_OBJECT

 private slots:
  void shortens_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("30 characters") << QStringLiteral("/home/user/music/tracks/01.mp3")
                                   << QStringLiteral("/home...sic/tracks/01.mp3");
    QTest::newRow("exactly 25") << QStringLiteral("/home/user/music/a/01.mp3")
                                << QStringLiteral("/home/user/music/a/01.mp3");
    // One character too many costs four: a to e, the dots and j to z make 5 + 3 + 17 = 25, so f to
    // i drop out.
    QTest::newRow("26 is shortened") << QStringLiteral("abcdefghijklmnopqrstuvwxyz")
                                     << QStringLiteral("abcde...jklmnopqrstuvwxyz");
    // Japanese characters count one each: 25 of them stay whole.
    QTest::newRow("25 Japanese") << QStringLiteral("あいうえおかきくけこさしすせそたちつてとなにぬねの")
                                 << QStringLiteral("あいうえおかきくけこさしすせそたちつてとなにぬねの");
    QTest::newRow("30 Japanese") << QStringLiteral(
                                        "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ")
                                 << QStringLiteral("あいうえお...せそたちつてとなにぬねのはひふへほ");
    QTest::newRow("empty") << QString() << QString();
  }

  void shortens() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    const QString result = nurariko::ShortenForLabel(text);
    QCOMPARE(result, shown);
    // size() counts UTF-16 units; the characters in these rows take one unit each.
    QVERIFY(result.size() <= 25);
  }
};

NURARIKO_SETTINGS_TEST(ShortenForLabelTest);

}  // namespace

#include "shorten_for_label_test.moc"
