// The import dialog's first guess, over the headers and headerless tables
// players bring from word lists, spreadsheets and flashcard programs.
#include "study/column_guess.h"

#include <QTest>

#include "tests/settings/test_registry.h"

namespace nurariko::testing {
namespace {

class ColumnGuessTest : public QObject {
  Q_OBJECT

 private slots:
  // The expected numbers are zero-based columns of the row's table, and the last value says
  // whether its first line is a header to be skipped.
  void guessesFromHeadersAndContent_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("idiom");
    QTest::addColumn<int>("meaning");
    QTest::addColumn<int>("reading");
    QTest::addColumn<bool>("header");
    // clang-format off
    QTest::newRow("named 熟語 意味 読み") << "読み\t熟語\t意味\nおんこちしん\t温故知新\t昔を学び新しきを知る\n" << 1 << 2 << 0 << true;
    QTest::newRow("よみ いみ 四字熟語") << "よみ\tいみ\t四字熟語\nいちごいちえ\t一生に一度の出会い\t一期一会\n" << 2 << 1 << 0 << true;
    QTest::newRow("読み方 and 意味 only") << "番号\t読み方\t四字熟語\t意味\n1\tいちごいちえ\t一期一会\t一生に一度の出会いを大切に\n" << 2 << 3 << 1 << true;
    // Both lines are data, so the columns must be told apart by their cells alone: kana, four
    // kanji, a sentence.
    QTest::newRow("no header, reading first") << "いちごいちえ\t一期一会\t一生に一度の出会いを大切に\nおんこちしん\t温故知新\t昔のことから新しい知識を得る\n" << 1 << 2 << 0 << false;
    QTest::newRow("no header, file order") << "七転八起\tくじけない\tしちてんはっき\n" << 0 << 1 << 2 << false;
    // These header words name no column, so the cells have to decide, and still the first line
    // must be recognised as a header.
    QTest::newRow("unknown header words") << "Front\tBack\tNote\n一期一会\tいちごいちえ\t一生に一度の出会いを大切に\n温故知新\tおんこちしん\t昔のことから新しい知識を得る\n" << 0 << 2 << 1 << true;
    // clang-format on
  }
  void guessesFromHeadersAndContent() {
    QFETCH(QString, table);
    const ColumnChoice guess = GuessColumns(ParseDelimited(table.toStdString(), '\t'));
    // QTEST compares with the named column of the current data row, which is why only the table is
    // fetched.
    QTEST(guess.idiom, "idiom");
    QTEST(guess.meaning, "meaning");
    QTEST(guess.reading, "reading");
    QTEST(guess.skipFirstRow, "header");
  }
};

const bool registered = RegisterTest<ColumnGuessTest>("ColumnGuessTest");

}  // namespace
}  // namespace nurariko::testing

#include "column_guess_test.moc"
