// The list of the learning record's idioms: schedule, searching, removing,
// clearing, export, and a record that cannot be read.
#include "study/nigate_tab.h"

#include <QCheckBox>
#include <QHeaderView>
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
#include "common/iso_time.h"
#include "common/learning_record.h"
#include "common/memory_model.h"
#include "common/nigate_list.h"
#include "common/player_files.h"
#include "study/delimited_text.h"
#include "study/record_worker.h"
#include "tests/common/temp_folder.h"
#include "tests/settings/test_registry.h"
#include "tests/study/fake_dialogs.h"
#include "tests/study/record_fixture.h"

namespace nurariko::testing {
namespace {

std::vector<std::string> Idioms(const std::vector<NigateEntry>& entries) {
  std::vector<std::string> idioms;
  for (const auto& e : entries) idioms.push_back(e.idiom);
  return idioms;
}

// Opens the record anew on each call, so a QTRY macro that repeats the call sees what the tab has
// written in the meantime.
std::vector<std::string> RecordIdioms(const TempFolder& folder) {
  RecordError error = RecordError::None;
  auto db = LearningRecord::Open(folder / kLearningRecordFileName, error, true);
  std::vector<std::string> out;
  if (db)
    for (const auto& r : db->Idioms(error)) out.push_back(r.idiom);
  return out;
}

// Each test gives the tab temporary folders of its own and then looks at its widgets and at the
// files. The tab's work goes on after a call has returned, so results are mostly awaited with QTRY
// macros, which handle events and look again until the value fits or time runs out.
class NigateTabTest : public QObject {
  Q_OBJECT

 private slots:
  void showsTheRecordWithItsScheduleAndTheDueCount() {
    TempFolder folder;
    WriteRecord(folder, kList);
    FakeStudyDialogs dialogs;
    NigateTab tab(folder.Dir(), dialogs);
    QTRY_VERIFY(tab.Settled());
    QCOMPARE(tab.table->model()->rowCount(), 3);
    // Sorting by misses puts a known idiom in row 0, whatever order the record was read in.
    tab.table->sortByColumn(NigateTab::kMissed, Qt::DescendingOrder);
    QCOMPARE(tab.table->model()->index(0, NigateTab::kIdiom).data().toString(), QStringLiteral("一期一会"));
    QCOMPARE(tab.table->model()->index(0, NigateTab::kMissed).data().toString(), QStringLiteral("7"));
    // Missed weeks ago: due, with a low predicted recall and a review date already past.
    QVERIFY(tab.table->model()->index(0, NigateTab::kRecall).data().toString().endsWith(QStringLiteral("%")));
    QVERIFY(!tab.table->model()->index(0, NigateTab::kNextReview).data().toString().isEmpty());
    QCOMPARE(tab.DueNow(), std::size_t(3));
    QCOMPARE(tab.practiceButton->text(), QStringLiteral("練習する（今日の復習 3語）"));

    // The search looks at readings too: しちてん is the start of しちてんはっき and does not occur in the
    // idiom itself.
    tab.search->setText(QStringLiteral("しちてん"));
    QCOMPARE(Idioms(tab.ShownEntries()), (std::vector<std::string>{"七転八起"}));
  }

  // The same record as the practice game's (tests/scenarios/practice_test.cpp):
  // both say how many of today's reviews practice asks, in the same words.
  void aBacklogLongerThanTheDaysLimitSaysHowManyPracticeAsks() {
    TempFolder folder;
    constexpr int kLimit = 30;
    folder.Write("settei.ini", "[Learning]\r\nDailyReviewLimit=30\r\n");
    {
      // The block closes the database before the tab opens the same file.
      RecordError error = RecordError::None;
      auto db = LearningRecord::Open(folder / kLearningRecordFileName, error);
      QVERIFY(db);
      std::vector<AnswerRow> rows;
      const UnixTime now = std::time(nullptr);
      // Makes 35 different idioms, each missed once, from 2 days ago (i = 0) to 36 days ago (i =
      // 34), so that all of them are due and five exceed the limit.
      for (int i = 0; i < kLimit + 5; ++i)
        rows.push_back({"熟語" + std::to_string(i), "よみ", "意味", now - 86400 * (2 + i),
                        AnswerResult::Missed, AnswerMode::Game, "g", "g/" + std::to_string(i)});
      QVERIFY(db->Append(rows, error));
    }
    FakeStudyDialogs dialogs;
    NigateTab tab(folder.Dir(), dialogs);
    QTRY_VERIFY(tab.Settled());
    // Gives 今日の復習 35語のうち30語, the wording that the button and the status line must share.
    const QString reviews = QStringLiteral("今日の復習 %1語のうち%2語").arg(kLimit + 5).arg(kLimit);
    QCOMPARE(tab.practiceButton->text(), QStringLiteral("練習する（%1）").arg(reviews));
    QVERIFY(tab.status->text().contains(
        QStringLiteral("%1（練習はこの%2語から始めます）").arg(reviews).arg(kLimit)));
  }

  void removalAndClearingChangeTheRecordAndAnotherProgramsAnswersShowUp() {
    TempFolder folder;
    WriteRecord(folder, kList);
    FakeStudyDialogs dialogs;
    NigateTab tab(folder.Dir(), dialogs);
    QTRY_VERIFY(tab.Settled());
    tab.table->sortByColumn(NigateTab::kMissed, Qt::DescendingOrder);
    // Row 0 is 一期一会 only because of the sort above, and the question below must name exactly that
    // idiom.
    tab.table->selectRow(0);
    dialogs.answer = true;
    tab.RemoveSelected();
    QCOMPARE(dialogs.asked,
             QStringList{QStringLiteral("「一期一会」を苦手な四字熟語の一覧から削除しますか？")});
    // The record and the view are checked separately, since either could change without the other.
    QTRY_COMPARE(RecordIdioms(folder), (std::vector<std::string>{"温故知新", "七転八起"}));
    QTRY_COMPARE(tab.table->model()->rowCount(), 2);

    // A game writes meanwhile: the list follows.
    WriteRecord(folder, {{"一期一会", "いちごいちえ", "意味", 1, 0, "2026-12-18T10:00:00Z"}});
    // Nothing calls Reload here: the tab has to notice the other writer by itself within five
    // seconds.
    QTRY_COMPARE_WITH_TIMEOUT(tab.table->model()->rowCount(), 3, 5000);

    dialogs.answer = false;
    tab.ClearAll();
    // A clearing started by mistake would need time to reach the record, so the test waits first;
    // a polling check would pass at once and prove nothing.
    QTest::qWait(300);
    QCOMPARE(RecordIdioms(folder).size(), std::size_t(3));  // a no keeps the list
    dialogs.answer = true;
    tab.ClearAll();
    QTRY_VERIFY(RecordIdioms(folder).empty());
    QTRY_COMPARE(tab.table->model()->rowCount(), 0);
  }

  // Counts and the last miss are read biggest and newest first; an empty
  // record offers nothing to clear or export.
  void firstClickOnACountOrDateSortsBiggestFirst() {
    TempFolder empty;
    FakeStudyDialogs dialogs;
    NigateTab none(empty.Dir(), dialogs);
    QTRY_VERIFY(none.Settled());
    for (QPushButton* b : {none.clearButton, none.csvButton, none.flashcardButton}) QVERIFY(!b->isEnabled());

    TempFolder folder;
    WriteRecord(folder, kList);
    NigateTab tab(folder.Dir(), dialogs);
    tab.resize(1200, 400);
    tab.show();
    // The clicks below aim at positions inside the header, so the window must be on screen, and
    // wide enough, before they are worked out.
    QVERIFY(QTest::qWaitForWindowExposed(&tab));
    QTRY_VERIFY(tab.Settled());
    QVERIFY(tab.csvButton->isEnabled());
    QHeaderView* header = tab.table->horizontalHeader();
    const auto click = [&](int column) {
      // The middle of the section is used because a press near its edge would grab the handle that
      // resizes the column.
      const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
      QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    };
    const auto first = [&] { return tab.table->model()->index(0, NigateTab::kIdiom).data().toString(); };
    // Qt's header starts a newly clicked column in ascending order, so descending here has to come
    // from the tab.
    click(NigateTab::kLastMissed);
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(first(), QStringLiteral("七転八起"));
    click(NigateTab::kLastMissed);  // the second click turns it round
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    QCOMPARE(first(), QStringLiteral("一期一会"));
    // The column before was left ascending; a new count column must start with its biggest number
    // again.
    click(NigateTab::kRight);
    QCOMPARE(first(), QStringLiteral("温故知新"));
    click(NigateTab::kIdiom);  // text columns keep the usual order
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
  }

  void anOldListIsImportedOnceAndLeftAsItWas() {
    TempFolder folder;
    const std::string tsv = FormatNigateList(kList);
    folder.Write(kNigateFileName, tsv);
    FakeStudyDialogs dialogs;
    NigateTab tab(folder.Dir(), dialogs);
    QTRY_VERIFY(tab.Settled());
    QTRY_COMPARE(tab.table->model()->rowCount(), 3);
    // Comparing the whole content shows that the import only read the old list and did not
    // rewrite, move or delete it.
    QCOMPARE(folder.Read(kNigateFileName), tsv);
  }

  void aRecordThatCannotBeReadSaysSoAndStaysAsItIs() {
    TempFolder folder;
    const std::string junk = "not a database at all";
    folder.Write(kLearningRecordFileName, junk);
    FakeStudyDialogs dialogs;
    NigateTab tab(folder.Dir(), dialogs);
    QTRY_VERIFY(tab.Settled());
    QVERIFY2(tab.status->text().contains(QStringLiteral("学習記録のデータベースではない")),
             qPrintable(tab.status->text()));
    QVERIFY(!tab.clearButton->isEnabled());
    // The file must keep its bytes, so a failed opening may not put a fresh database in its place.
    QCOMPARE(folder.Read(kLearningRecordFileName), junk);
  }

  void exportsCsvAndFlashcards() {
    TempFolder folder;
    WriteRecord(folder, kList);
    FakeStudyDialogs dialogs;
    NigateTab tab(folder.Dir(), dialogs);
    QTRY_VERIFY(tab.Settled());

    // A spreadsheet opened in Japan: UTF-8 said by its mark, times in Japan's own.
    const char* const oldZone = std::getenv("TZ");
    // The text is copied because setenv may invalidate what getenv returned. After that oldZone is
    // only tested for null, which tells an unset TZ from an empty one.
    const std::string savedZone = oldZone ? oldZone : "";
    ::setenv("TZ", "JST-9", 1);
    ::tzset();
    dialogs.fileName = QString::fromStdString(folder / "out.csv");
    tab.ExportCsv();
    // The zone is put back before any check can return early, because later tests run in the same
    // process.
    oldZone ? ::setenv("TZ", savedZone.c_str(), 1) : ::unsetenv("TZ");
    ::tzset();
    std::string csv = *ReadFileBounded(folder / "out.csv", kTextFileCap);
    QVERIFY(
        csv.starts_with("\xEF\xBB\xBF四字熟語,読み,意味,間違えた回数,正解した回数,最後に間違えた日時\r\n"));
    // The meaning contains quotation marks, so the field is quoted and they are doubled. In a TZ
    // value, -9 means nine hours ahead of UTC, so 19:00 here is 10:00 UTC.
    QVERIFY(csv.find("一期一会,いちごいちえ,\"一生に一度の\"\"出会い\"\"\",7,0,2026/11/01 19:00:00\r\n") !=
            std::string::npos);
    // Drops the three bytes of the UTF-8 mark so that they do not become part of the first cell.
    csv.erase(0, 3);
    const TextTable back = ParseDelimited(csv, ',');
    // One header line and three idioms; back[3] is therefore the last idiom in the view, and cell
    // 2 its meaning.
    QCOMPARE(back.size(), std::size_t(4));
    QCOMPARE(back[3][2], std::string("昔を学び、新しきを知る"));  // the view's order: most missed first

    // The export follows the search: of the three idioms only the one shown may reach the file.
    tab.search->setText(QStringLiteral("七転"));
    dialogs.fileName = QString::fromStdString(folder / "cards.tsv");
    tab.ExportFlashcards();
    QCOMPARE(*ReadFileBounded(folder / "cards.tsv", kTextFileCap),
             std::string("七転八起\tしちてんはっき<br>くじけない で\n"));

    // The flashcard file stays plain: no mark, nothing but the cards.
    QVERIFY(ReadFileBounded(folder / "cards.tsv", kTextFileCap)->starts_with("七転八起"));

    // The folder does not exist, so writing fails. A count of exactly one message also shows that
    // the two exports before reported nothing.
    dialogs.fileName = QString::fromStdString(folder / "no-such-folder/out.csv");
    tab.ExportCsv();
    QCOMPARE(dialogs.messages.size(), 1);
  }

  // Closing the study book during its first start's import of a long list
  // ends it at once; the list is imported whole at the next start.
  void aWorkerStoppedDuringTheFirstImportLeavesItForTheNextStart() {
    TempFolder folder;
    std::vector<NigateEntry> list;
    // The quotient and the remainder of i by 100 choose the first two characters, so all 20000
    // idioms differ: i = 12345 gives 0x4E00 + 123 and 0x4E00 + 45. The length keeps the import
    // busy long enough to be interrupted.
    for (char32_t i = 0; i < 20000; ++i) {
      const QString idiom =
          QString::fromUcs4(std::u32string{0x4E00 + i / 100, 0x4E00 + i % 100, U'知', U'新'}.data(), 4);
      list.push_back({idiom.toStdString(), "よみ", "意味", 1, 0, "2026-12-01T10:00:00Z"});
    }
    folder.Write(kNigateFileName, FormatNigateList(list));
    const std::string record = folder / kLearningRecordFileName;
    auto worker = std::make_unique<RecordWorker>(record, folder / kNigateFileName, folder / kSettingsFileName,
                                                 [](const RecordSnapshot&) {});
    worker->Refresh(true);
    QTRY_VERIFY(FileExists(record));  // the import is under way
    // Destroying the worker has to end the import, since the same file is opened and examined
    // right after.
    worker.reset();
    RecordError error = RecordError::None;
    auto db = LearningRecord::Open(record, error);
    QVERIFY(db);
    // An optional holding false means the record was read and says the import is not done; a
    // failed read would not compare equal.
    QCOMPARE(db->Imported(error), std::optional<bool>(false));
    // No part of the list may stay behind, or the record would hold a half import that is not
    // marked as one.
    QVERIFY(db->Idioms(error).empty());
  }
};

NURARIKO_SETTINGS_TEST(NigateTabTest);

}  // namespace
}  // namespace nurariko::testing

#include "nigate_tab_test.moc"
