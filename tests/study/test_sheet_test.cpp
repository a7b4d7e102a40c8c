// The printed test sheet, read back with pdftotext as a reader of the PDF
// would: every question's text on the question pages in order, every answer
// on the answer pages in order, and no answer where the questions are.
#include "study/test_sheet.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "idioms/builtin_idioms.h"
#include "study/sheet_sources.h"
#include "tests/common/temp_folder.h"
#include "tests/settings/test_registry.h"

namespace nurariko::testing {
namespace {

// Taking out line breaks as well as blanks lets a meaning that the page wraps over two lines be
// found as one run.
QString NoSpace(QString text) {
  text.remove(QRegularExpression(QStringLiteral("\\s")));
  return text;
}

// Each piece found in the text after the one before it.
bool InOrder(const QString& text, const QStringList& pieces, QString& missing) {
  // The text must come in already stripped by NoSpace, since only the pieces are stripped here;
  // missing is set on failure alone.
  qsizetype from = 0;
  for (const QString& piece : pieces) {
    const qsizetype at = text.indexOf(NoSpace(piece), from);
    if (at < 0) {
      missing = piece;
      return false;
    }
    // The next search starts one character past this hit, so a repeated piece needs a second
    // occurrence: "ab" twice in "abab" is found at 0 and then at 2.
    from = at + 1;
  }
  return true;
}

// Pages stands outside the slots section, so Qt Test does not run it as a test of its own.
class TestSheetTest : public QObject {
  Q_OBJECT

  // The PDF's pages as pdftotext lays them out.
  QStringList Pages(const TestSheet& sheet) {
    const auto dir = MakeUniqueTempDir("sheet");
    const QString pdf = QString::fromStdString((dir / "sheet.pdf").string());
    const QByteArray bytes = TestSheetPdf(sheet);
    // The unnamed stream closes at the end of this statement, so the whole PDF is on disk before
    // pdftotext opens it.
    std::ofstream(pdf.toStdString(), std::ios::binary).write(bytes.constData(), bytes.size());
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A failed or overlong run gives an empty list, which the caller's check for two pages turns
    // into a test failure.
    if (!run.waitForFinished(30000) || run.exitCode() != 0) return {};
    std::filesystem::remove_all(dir);
    // pdftotext ends each page with a form feed, so two pages split into three parts and the blank
    // last one is dropped to keep the page count right.
    QStringList pages = QString::fromUtf8(run.readAllStandardOutput()).split(QChar('\f'));
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
    return pages;
  }

 private slots:
  // Qt Test runs this before the other slots, and a failure here keeps them from running.
  void initTestCase() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
      QFAIL("pdftotext (poppler-utils) is needed: scripts/setup.sh installs it");
  }

  void questionsAndAnswersStandApart_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("count");
    QTest::newRow("書き取り, 23") << int(SheetKind::Kakitori) << 23;
    QTest::newRow("読み, 50") << int(SheetKind::Yomi) << 50;
    QTest::newRow("書き取り, 10") << int(SheetKind::Kakitori) << 10;
  }
  void questionsAndAnswersStandApart() {
    QFETCH(int, kind);
    QFETCH(int, count);
    TestSheet sheet;
    sheet.kind = SheetKind(kind);
    sheet.date = QDate(2026, 12, 19);
    // Every seventh idiom, so the sheet is no run of the table.
    for (int i = 0; i < count; ++i) {
      // 7 and 170 share no factor, so up to 170 questions are all different: i = 24 takes row 168
      // and i = 25 wraps to row 5. The table must have at least 170 rows.
      const auto& row = kBuiltinIdioms[std::size_t(i * 7 % 170)];
      sheet.questions.push_back(SheetQuestion{QString::fromUtf8(row.Jukugo), QString::fromUtf8(row.Yomi),
                                              QString::fromUtf8(row.Imi)});
    }
    const QStringList pages = Pages(sheet);
    QVERIFY2(pages.size() >= 2, "a question page and an answer page at least");

    QString questions, answers;
    for (int p = 0; p < pages.size(); ++p) {
      QVERIFY2(NoSpace(pages[p]).contains(QStringLiteral("%1/%2").arg(p + 1).arg(pages.size())),
               "page number");
      QVERIFY(pages[p].contains(QStringLiteral("2026年12月19日")));
      QVERIFY(pages[p].contains(SheetTitle(sheet.kind)));
      (pages[p].contains(QStringLiteral("解答")) ? answers : questions) += pages[p];
      // The page has just been added to its side, so once one answer page is seen, a later page
      // without 解答 fails here.
      QVERIFY2(answers.isEmpty() || pages[p].contains(QStringLiteral("解答")),
               "answers come after the questions");
      // No line starts with a mark Japanese keeps at the end of a line.
      for (const QString& line : pages[p].split(QChar('\n'))) {
        const QString text = line.trimmed();
        // The empty test must come first, as front() may not be called on an empty string.
        QVERIFY2(text.isEmpty() || !QStringLiteral("、。）」ゃゅょっャュョッー").contains(text.front()),
                 qPrintable(line));
      }
    }
    // A 書き取り sheet gives the reading and asks for the idiom; the other kind swaps the two.
    const bool kakitori = sheet.kind == SheetKind::Kakitori;
    QStringList meanings, given, expected;
    for (const auto& q : sheet.questions) {
      meanings << q.meaning;
      given << (kakitori ? q.reading : q.idiom);
      expected << (kakitori ? q.idiom : q.reading);
    }
    QString missing;
    const QString questionText = NoSpace(questions), answerText = NoSpace(answers);
    // Each search starts again from the top, so the order is checked within the meanings, the
    // given words and the answers, not between them.
    QVERIFY2(InOrder(questionText, meanings, missing), qPrintable(missing));
    QVERIFY2(InOrder(questionText, given, missing), qPrintable(missing));
    QVERIFY2(InOrder(answerText, expected, missing), qPrintable(missing));
    for (const QString& answer : expected) QVERIFY2(!questionText.contains(answer), qPrintable(answer));
  }

  void levelsAreDrawnWithoutRepeatsAndRankedListsKeepTheirOrder() {
    std::vector<Idiom> idioms;
    for (int i = 0; i < 30; ++i)
      idioms.push_back(Idiom{std::u16string(4, char16_t(u'一' + i)), u"よみ", u"意味"});
    std::mt19937 rng(7);
    auto chosen = ChooseSheetIdioms(SheetSource::Builtin, idioms, 20, rng);
    QCOMPARE(chosen.size(), std::size_t(20));
    // Sorting puts equal idioms side by side, which adjacent_find needs because it compares
    // neighbours only.
    std::sort(chosen.begin(), chosen.end(), [](auto& a, auto& b) { return a.Jukugo < b.Jukugo; });
    QVERIFY(std::adjacent_find(chosen.begin(), chosen.end(),
                               [](auto& a, auto& b) { return a.Jukugo == b.Jukugo; }) == chosen.end());
    // A ranked source must give the first 10 of the 30 in their own order.
    const auto missed = ChooseSheetIdioms(SheetSource::Missed, idioms, 10, rng);
    QCOMPARE(missed.size(), std::size_t(10));
    for (std::size_t i = 0; i < 10; ++i) QVERIFY(missed[i].Jukugo == idioms[i].Jukugo);
    QCOMPARE(ChooseSheetIdioms(SheetSource::Due, {}, 10, rng).size(), std::size_t(0));
  }
};

NURARIKO_SETTINGS_TEST(TestSheetTest);

}  // namespace
}  // namespace nurariko::testing

#include "test_sheet_test.moc"
