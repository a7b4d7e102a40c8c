// The list of missed idioms: sorting, searching, removing, clearing, export.
#include "study/nigate_tab.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>

#include "common/files.h"
#include "common/nigate_list.h"
#include "study/delimited_text.h"
#include "study/file_follower.h"
#include "tests/common/temp_folder.h"
#include "tests/settings/test_registry.h"
#include "tests/study/fake_dialogs.h"

namespace nurariko::testing {
namespace {

const std::vector<NigateEntry> kList = {
    {"温故知新", "おんこちしん", "昔を学び、新しきを知る", 2, 5, "2026-12-01T10:00:00Z"},
    {"一期一会", "いちごいちえ", "一生に一度の\"出会い\"", 7, 0, "2026-11-01T10:00:00Z"},
    {"七転八起", "しちてんはっき", "くじけない\tで", 4, 1, "2026-12-15T10:00:00Z"},
};

std::vector<std::string> Idioms(const std::vector<NigateEntry>& entries) {
  std::vector<std::string> idioms;
  for (const auto& e : entries) idioms.push_back(e.idiom);
  return idioms;
}

std::vector<NigateEntry> Rows(const std::string& path) { return ReadNigateFile(path).value().entries; }

// The three missed idioms of kList and one more, shown in a tab.
struct TabWith {
  explicit TabWith(const NigateEntry& extra) {
    auto list = kList;
    list.push_back(extra);
    folder.Write(kNigateFileName, FormatNigateList(list));
    tab = std::make_unique<NigateTab>(folder / kNigateFileName, dialogs);
  }
  TempFolder folder;
  FakeStudyDialogs dialogs;
  std::unique_ptr<NigateTab> tab;
};

class NigateTabTest : public QObject {
  Q_OBJECT

 private slots:
  void showsTheListSortedAndSearchable() {
    TempFolder folder;
    folder.Write(kNigateFileName, FormatNigateList(kList));
    FakeStudyDialogs dialogs;
    NigateTab tab(folder / kNigateFileName, dialogs);

    using V = std::vector<std::string>;
    QCOMPARE(Idioms(tab.ShownEntries()), (V{"一期一会", "七転八起", "温故知新"}));  // most missed first
    tab.table->sortByColumn(NigateTab::kLastMissed, Qt::DescendingOrder);
    QCOMPARE(Idioms(tab.ShownEntries()), (V{"七転八起", "温故知新", "一期一会"}));
    tab.table->sortByColumn(NigateTab::kReading, Qt::AscendingOrder);
    QCOMPARE(Idioms(tab.ShownEntries()), (V{"一期一会", "温故知新", "七転八起"}));

    tab.search->setText(QStringLiteral("しち"));
    QCOMPARE(Idioms(tab.ShownEntries()), (V{"七転八起"}));
    tab.search->setText(QStringLiteral("新しき"));
    QCOMPARE(Idioms(tab.ShownEntries()), (V{"温故知新"}));
    tab.search->setText(QStringLiteral("7"));
    QVERIFY(tab.ShownEntries().empty());  // counts are not searched
    tab.search->clear();
    QCOMPARE(tab.ShownEntries().size(), std::size_t(3));
    QCOMPARE(tab.ShownEntries()[2].meaning, std::string("くじけない\tで"));
  }

  // Idioms only ever answered right wait behind a check box; the count and
  // the exports follow what is shown.
  void showsTheMissedUnlessAllAreAskedFor() {
    TabWith with({"一石二鳥", "いっせきにちょう", "一つで二つの得", 0, 3, ""});
    NigateTab& tab = *with.tab;
    FakeStudyDialogs& dialogs = with.dialogs;
    const TempFolder& folder = with.folder;

    QVERIFY(!tab.showAll->isChecked());
    QCOMPARE(tab.ShownEntries().size(), std::size_t(3));
    QCOMPARE(tab.status->text(), QStringLiteral("3 / 4 件"));
    tab.showAll->setChecked(true);
    QCOMPARE(tab.ShownEntries().size(), std::size_t(4));
    QCOMPARE(tab.status->text(), QStringLiteral("4 / 4 件"));
    tab.search->setText(QStringLiteral("いっせき"));
    QCOMPARE(tab.status->text(), QStringLiteral("1 / 4 件"));
    dialogs.fileName = QString::fromStdString(folder / "cards.tsv");
    tab.ExportFlashcards();
    QCOMPARE(*ReadFileBounded(folder / "cards.tsv", kTextFileCap),
             std::string("一石二鳥\tいっせきにちょう<br>一つで二つの得\n"));

    tab.showAll->setChecked(false);
    QVERIFY(tab.ShownEntries().empty());
    QVERIFY(tab.status->text().contains(QStringLiteral("「いっせき」に合う熟語はありません")));
    QVERIFY(tab.status->text().contains(QStringLiteral("0 / 4 件")));
  }

  // Katakana finds hiragana, full-width Latin half-width, in either direction.
  void searchFoldsKanaAndWidth() {
    TabWith with({"ＡＢＣ順", "えーびーしーじゅん", "abc の順、ｶﾀｶﾅ", 1, 0, ""});
    NigateTab& tab = *with.tab;
    const struct {
      const char16_t* needle;
      std::vector<std::string> found;
    } cases[] = {
        {u"オンコ", {"温故知新"}},       {u"ｼﾁﾃﾝ", {"七転八起"}},
        {u"　しちてん　", {"七転八起"}},  // the ideographic spaces around are trimmed
        {u"abc", {"ＡＢＣ順"}},          {u"ＡＢＣ　の", {"ＡＢＣ順"}},
        {u"かたかな", {"ＡＢＣ順"}},     {u"ABC順", {"ＡＢＣ順"}},
        {u"カタカナ", {"ＡＢＣ順"}},
    };
    for (const auto& c : cases) {
      tab.search->setText(QString::fromStdU16String(c.needle));
      QCOMPARE(Idioms(tab.ShownEntries()), c.found);
    }
  }

  void explainsAnEmptyFirstRunAndShowsLongMeaningsWhole() {
    TempFolder folder;
    FakeStudyDialogs dialogs;
    NigateTab empty(folder / kNigateFileName, dialogs);
    QVERIFY(empty.status->text().contains(QStringLiteral("まだ記録がありません")));

    const std::string meaning(60, 'm');
    folder.Write(kNigateFileName, FormatNigateList({{"温故知新", "おんこちしん", meaning, 1, 0, ""}}));
    NigateTab tab(folder / kNigateFileName, dialogs);
    QCOMPARE(tab.table->model()->index(0, NigateTab::kMeaning).data(Qt::ToolTipRole).toString(),
             QString::fromStdString(meaning));
  }

  void practiceStartsTheGameItFound() {
    TempFolder folder;
    FakeStudyDialogs dialogs;
    NigateTab tab(folder / kNigateFileName, dialogs);
    tab.practiceButton->click();
    QVERIFY(dialogs.started.isEmpty());
    QCOMPARE(dialogs.messages.size(), 1);  // no game found

    tab.gameProgram = QStringLiteral("/opt/game/nurariko");
    tab.practiceButton->click();
    QCOMPARE(dialogs.started,
             (QList<QStringList>{{QStringLiteral("/opt/game/nurariko"), QStringLiteral("--practice")}}));
    QCOMPARE(dialogs.messages.size(), 1);
    dialogs.canStart = false;
    tab.practiceButton->click();
    QCOMPARE(dialogs.messages.size(), 2);
  }

  void removesRowsAndClearsTheFile() {
    TempFolder folder;
    folder.Write(kNigateFileName, FormatNigateList(kList));
    FakeStudyDialogs dialogs;
    NigateTab tab(folder / kNigateFileName, dialogs);

    tab.table->selectRow(0);  // 一期一会, the most missed
    // The Delete key asks first; No keeps the row.
    dialogs.answer = false;
    QTest::keyClick(tab.table, Qt::Key_Delete);
    QCOMPARE(dialogs.asked.size(), 1);
    QVERIFY(dialogs.asked[0].contains(QStringLiteral("1 件")));
    QCOMPARE(Rows(folder / kNigateFileName).size(), std::size_t(3));
    dialogs.answer = true;
    QTest::keyClick(tab.table, Qt::Key_Delete);
    QCOMPARE(Idioms(Rows(folder / kNigateFileName)), (std::vector<std::string>{"温故知新", "七転八起"}));
    QCOMPARE(tab.ShownEntries().size(), std::size_t(2));

    dialogs.answer = false;
    tab.ClearAll();
    QCOMPARE(Rows(folder / kNigateFileName).size(), std::size_t(2));
    dialogs.answer = true;
    tab.ClearAll();
    QVERIFY(Rows(folder / kNigateFileName).empty());
    QVERIFY(tab.ShownEntries().empty());
  }

  void followsTheGameWritingTheFile() {
    TempFolder folder;
    FakeStudyDialogs dialogs;
    NigateTab tab(folder / kNigateFileName, dialogs);
    QVERIFY(tab.ShownEntries().empty());
    QVERIFY(tab.follower->watcher().directories().contains(QString::fromStdString(folder.Dir()).chopped(1)));

    WriteFileAtomically(folder / kNigateFileName, FormatNigateList({kList[0]}));
    emit tab.follower->changed();
    QCOMPARE(Idioms(tab.ShownEntries()), std::vector<std::string>{"温故知新"});
  }

  // The game wrote results after the list was shown: a removal starts from
  // the file as it is now, so they stay.
  void removalKeepsWhatTheGameWroteSinceTheListWasShown() {
    TempFolder folder;
    folder.Write(kNigateFileName, FormatNigateList(kList));
    FakeStudyDialogs dialogs;
    NigateTab tab(folder / kNigateFileName, dialogs);
    auto later = kList;
    later[0].timesRight = 6;
    later.push_back({"一石二鳥", "いっせきにちょう", "一つで二つの得", 1, 0, "2026-12-16T10:00:00Z"});
    WriteFileAtomically(folder / kNigateFileName, FormatNigateList(later));

    tab.table->selectRow(0);  // 一期一会
    tab.RemoveSelected();
    QCOMPARE(Rows(folder / kNigateFileName), (std::vector<NigateEntry>{later[0], later[2], later[3]}));
    QCOMPARE(tab.ShownEntries().size(), std::size_t(3));
  }

  // Lines that are no rows cost only themselves: the rows are shown, the
  // notice names the file and the count, and a rewrite keeps those lines.
  void brokenLinesAreCountedAndKept() {
    TempFolder folder;
    const std::string broken = "idiom,reading\n温故知新,おんこちしん\n";
    folder.Write(kNigateFileName, FormatNigateList(kList) + broken);
    FakeStudyDialogs dialogs;
    NigateTab tab(folder / kNigateFileName, dialogs);
    QCOMPARE(tab.ShownEntries().size(), std::size_t(3));
    QVERIFY2(tab.status->text().contains(QStringLiteral("nigate.tsv の 2 行")),
             qPrintable(tab.status->text()));

    tab.table->selectRow(0);
    tab.RemoveSelected();
    QCOMPARE(Rows(folder / kNigateFileName).size(), std::size_t(2));
    QCOMPARE(folder.Read("nigate.tsv.bad"), broken);
    QVERIFY2(tab.status->text().contains(QStringLiteral("nigate.tsv の 2 行")),
             qPrintable(tab.status->text()));
    QVERIFY(dialogs.messages.isEmpty());
  }

  // A file too large to read is shown as such and never rewritten.
  void aFileTooLargeIsSaidAndNeverRewritten() {
    TempFolder folder;
    const std::string path = folder.Write(kNigateFileName, FormatNigateList(kList));
    std::filesystem::resize_file(path, kNigateFileCap + 1);
    FakeStudyDialogs dialogs;
    NigateTab tab(path, dialogs);
    QVERIFY(tab.ShownEntries().empty());
    QVERIFY2(tab.status->text().contains(
                 QStringLiteral("nigate.tsv を読み込めませんでした。ファイルが大きすぎます")),
             qPrintable(tab.status->text()));
    QVERIFY(!tab.clearButton->isEnabled());
    tab.ClearAll();
    QCOMPARE(std::filesystem::file_size(path), std::uintmax_t(kNigateFileCap + 1));
    QCOMPARE(dialogs.messages.size(), 1);
    QVERIFY(
        dialogs.messages[0].startsWith(QStringLiteral("苦手な四字熟語の一覧を書き換えられませんでした。\n")));
    QVERIFY(dialogs.messages[0].endsWith(QStringLiteral("ファイルが大きすぎます（16 MiB まで）。")));
  }

  void exportsCsvAndFlashcards() {
    TempFolder folder;
    folder.Write(kNigateFileName, FormatNigateList(kList));
    FakeStudyDialogs dialogs;
    NigateTab tab(folder / kNigateFileName, dialogs);

    // A spreadsheet opened in Japan: UTF-8 said by its mark, times in Japan's own.
    const char* const oldZone = std::getenv("TZ");
    const std::string savedZone = oldZone ? oldZone : "";
    ::setenv("TZ", "JST-9", 1);
    ::tzset();
    dialogs.fileName = QString::fromStdString(folder / "out.csv");
    tab.ExportCsv();
    oldZone ? ::setenv("TZ", savedZone.c_str(), 1) : ::unsetenv("TZ");
    ::tzset();
    std::string csv = *ReadFileBounded(folder / "out.csv", kTextFileCap);
    QVERIFY(
        csv.starts_with("\xEF\xBB\xBF四字熟語,読み,意味,間違えた回数,正解した回数,最後に間違えた日時\r\n"));
    QVERIFY(
        csv.find("一期一会,いちごいちえ,\"一生に一度の\"\"出会い\"\"\",7,0,2026-11-01T19:00:00+09:00\r\n") !=
        std::string::npos);
    csv.erase(0, 3);
    const TextTable back = ParseDelimited(csv, ',');
    QCOMPARE(back.size(), std::size_t(4));
    QCOMPARE(back[3][2], std::string("昔を学び、新しきを知る"));  // the view's order: most missed first

    tab.search->setText(QStringLiteral("七転"));
    dialogs.fileName = QString::fromStdString(folder / "cards.tsv");
    tab.ExportFlashcards();
    QCOMPARE(*ReadFileBounded(folder / "cards.tsv", kTextFileCap),
             std::string("七転八起\tしちてんはっき<br>くじけない で\n"));

    // The flashcard file stays plain: no mark, nothing but the cards.
    QVERIFY(ReadFileBounded(folder / "cards.tsv", kTextFileCap)->starts_with("七転八起"));

    dialogs.fileName = QString::fromStdString(folder / "no-such-folder/out.csv");
    tab.ExportCsv();
    QCOMPARE(dialogs.messages.size(), 1);
  }
};

NURARIKO_SETTINGS_TEST(NigateTabTest);

}  // namespace
}  // namespace nurariko::testing

#include "nigate_tab_test.moc"
