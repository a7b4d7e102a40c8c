// The list of missed idioms: sorting, searching, removing, clearing, export.
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "common/files.h"
#include "common/nigate_list.h"
#include "study/delimited_text.h"
#include "study/file_follower.h"
#include "study/nigate_tab.h"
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

  void removesRowsAndClearsTheFile() {
    TempFolder folder;
    folder.Write(kNigateFileName, FormatNigateList(kList));
    FakeStudyDialogs dialogs;
    NigateTab tab(folder / kNigateFileName, dialogs);

    tab.table->selectRow(0);  // 一期一会, the most missed
    tab.RemoveSelected();
    QCOMPARE(Idioms(ReadNigateFile(folder / kNigateFileName)), (std::vector<std::string>{"温故知新", "七転八起"}));
    QCOMPARE(tab.ShownEntries().size(), std::size_t(2));

    dialogs.answer = false;
    tab.ClearAll();
    QCOMPARE(ReadNigateFile(folder / kNigateFileName).size(), std::size_t(2));
    dialogs.answer = true;
    tab.ClearAll();
    QVERIFY(ReadNigateFile(folder / kNigateFileName).empty());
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

  void aMalformedFileIsAnEmptyListWithANote() {
    TempFolder folder;
    folder.Write(kNigateFileName, "idiom,reading\n温故知新,おんこちしん\n");
    FakeStudyDialogs dialogs;
    NigateTab tab(folder / kNigateFileName, dialogs);
    QVERIFY(tab.ShownEntries().empty());
    QVERIFY(tab.status->text().contains(QStringLiteral("読み込めません")));
    QVERIFY(dialogs.messages.isEmpty());
  }

  void exportsCsvAndFlashcards() {
    TempFolder folder;
    folder.Write(kNigateFileName, FormatNigateList(kList));
    FakeStudyDialogs dialogs;
    NigateTab tab(folder / kNigateFileName, dialogs);

    dialogs.fileName = QString::fromStdString(folder / "out.csv");
    tab.ExportCsv();
    const std::string csv = *ReadFileBounded(folder / "out.csv", kTextFileCap);
    QVERIFY(csv.starts_with("四字熟語,読み,意味,間違えた回数,正解した回数,最後に間違えた日時\r\n"));
    QVERIFY(csv.find("一期一会,いちごいちえ,\"一生に一度の\"\"出会い\"\"\",7,0,2026-11-01T10:00:00Z\r\n") !=
            std::string::npos);
    const TextTable back = ParseDelimited(csv, ',');
    QCOMPARE(back.size(), std::size_t(4));
    QCOMPARE(back[3][2], std::string("昔を学び、新しきを知る"));  // the view's order: most missed first

    tab.search->setText(QStringLiteral("七転"));
    dialogs.fileName = QString::fromStdString(folder / "cards.tsv");
    tab.ExportFlashcards();
    QCOMPARE(*ReadFileBounded(folder / "cards.tsv", kTextFileCap),
             std::string("七転八起\tしちてんはっき<br>くじけない で\n"));

    dialogs.fileName = QString::fromStdString(folder / "no-such-folder/out.csv");
    tab.ExportCsv();
    QCOMPARE(dialogs.messages.size(), 1);
  }
};

NURARIKO_SETTINGS_TEST(NigateTabTest);

}  // namespace
}  // namespace nurariko::testing

#include "nigate_tab_test.moc"
