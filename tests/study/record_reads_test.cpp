// The tab 学習の記録 and the test sheets read the learning record on the
// record's worker thread: a record another program holds, or one that is no
// record at all, never holds up the window.
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <future>

#include "common/encoding.h"
#include "common/files.h"
#include "common/learning_record.h"
#include "common/nigate_list.h"
#include "common/player_files.h"
#include "study/progress_chart.h"
#include "study/progress_read.h"
#include "study/progress_tab.h"
#include "study/record_worker.h"
#include "study/sheet_sources.h"
#include "study/test_sheet_dialog.h"
#include "tests/common/temp_folder.h"
#include "tests/settings/test_registry.h"
#include "tests/study/fake_dialogs.h"
#include "tests/study/record_fixture.h"

namespace nurariko::testing {
namespace {

const QString kLoading = QStringLiteral("読み込み中…");

QString Message(RecordError error) {
  return QString::fromStdString(RecordErrorMessage(error, kLearningRecordFileName));
}

// Another program holding the record for as long as it likes: a write
// transaction under the exclusive locking mode, which in WAL mode keeps
// readers out too (a plain one would not).
class OtherProgramsLock {
 public:
  explicit OtherProgramsLock(const std::string& path) {
    sqlite3_open(path.c_str(), &db_);
    for (const char* sql : {"PRAGMA locking_mode=EXCLUSIVE", "BEGIN IMMEDIATE",
                            "UPDATE meta SET value = value WHERE key = 'application'"})
      QCOMPARE(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ~OtherProgramsLock() { Release(); }
  OtherProgramsLock(const OtherProgramsLock&) = delete;
  OtherProgramsLock& operator=(const OtherProgramsLock&) = delete;
  void Release() {
    if (!db_) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
};

// Keeps the worker at a job of its own until opened, so that what the window
// shows meanwhile does not depend on how soon the worker gets to its read.
class HeldWorker {
 public:
  explicit HeldWorker(RecordWorker& worker) {
    worker.Ask<int>(
        &receiver_,
        [until = open_.get_future().share()] {
          until.wait();
          return 0;
        },
        [](int) {});
  }
  ~HeldWorker() { Open(); }
  HeldWorker(const HeldWorker&) = delete;
  HeldWorker& operator=(const HeldWorker&) = delete;
  void Open() {
    if (opened_) return;
    opened_ = true;
    open_.set_value();
  }

 private:
  std::promise<void> open_;
  bool opened_ = false;
  QObject receiver_;
};

// True once the window's event loop has run a call queued now.
bool EventLoopRuns(QObject* context) {
  bool ran = false;
  QMetaObject::invokeMethod(
      context, [&ran] { ran = true; }, Qt::QueuedConnection);
  return QTest::qWaitFor([&ran] { return ran; });
}

struct Book {
  explicit Book(const TempFolder& folder)
      : worker(folder / kLearningRecordFileName, folder / kNigateFileName, folder / kSettingsFileName,
               [](const RecordSnapshot&) {}) {}
  RecordWorker worker;
  FakeStudyDialogs dialogs;
};

// A record with kList that another program holds, and the book's worker
// held at a job of its own until the test lets it go.
struct RecordedFolder : TempFolder {
  RecordedFolder() { WriteRecord(*this, kList); }
};
struct HeldRecord {
  RecordedFolder folder;
  Book book{folder};
  OtherProgramsLock lock{folder / kLearningRecordFileName};
  HeldWorker held{book.worker};
};

std::vector<std::string> SheetIdioms(TestSheetDialog& dialog) {
  std::vector<std::string> out;
  for (const auto& q : dialog.Sheet().questions) out.push_back(q.idiom.toStdString());
  return out;
}

std::vector<std::string> DirectlyDue(const TempFolder& folder) {
  std::vector<std::string> out;
  for (const auto& i : SourceIdioms(SheetSource::Due, folder.Dir(), folder.Dir()))
    out.push_back(Utf16ToUtf8(i.Jukugo));
  return out;
}

class RecordReadsTest : public QObject {
  Q_OBJECT

 private slots:
  void aHeldRecordLeavesTheTabToItsLastFiguresUntilItIsFree() {
    HeldRecord r;
    const TempFolder& folder = r.folder;
    ProgressTab tab(folder.Dir(), folder.Dir(), r.book.worker, [] {});
    tab.show();
    QVERIFY(EventLoopRuns(&tab));
    QVERIFY(tab.isVisible());
    QCOMPARE(tab.dueLabel->text(), kLoading);

    r.held.Open();
    QTRY_COMPARE(tab.dueLabel->text(), Message(RecordError::Busy));
    r.lock.Release();
    QTRY_COMPARE_WITH_TIMEOUT(tab.dueLabel->text(), QStringLiteral("今日の復習 3語"), 10000);
    const ProgressRead direct = ReadProgress(folder.Dir(), folder.Dir());
    QCOMPARE(direct.figures.answers, 19);
    QCOMPARE(tab.chart->Figures(), direct.figures);

    // Held again: the figures stay while the tab says why they are not new.
    OtherProgramsLock again(folder / kLearningRecordFileName);
    tab.Reload();
    QTRY_COMPARE(tab.dueLabel->text(), Message(RecordError::Busy));
    QCOMPARE(tab.chart->Figures(), direct.figures);
    QVERIFY(r.book.dialogs.messages.isEmpty());
  }

  void aTestSheetWaitsForItsSourceWithoutHoldingTheWindow() {
    HeldRecord r;
    const TempFolder& folder = r.folder;
    TestSheetDialog dialog(
        folder.Dir(), folder.Dir(), [] { return std::vector<Idiom>{}; }, r.book.worker, r.book.dialogs);
    dialog.show();
    QVERIFY(EventLoopRuns(&dialog));
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.note->text(), kLoading);
    QVERIFY(!dialog.pdfButton->isEnabled());
    QVERIFY(!dialog.printButton->isEnabled());
    QVERIFY(dialog.Sheet().questions.empty());

    r.held.Open();
    QTRY_COMPARE(dialog.note->text(), Message(RecordError::Busy));
    QVERIFY(!dialog.pdfButton->isEnabled());
    r.lock.Release();
    QTRY_VERIFY_WITH_TIMEOUT(dialog.pdfButton->isEnabled(), 10000);
    QVERIFY(dialog.printButton->isEnabled());
    QCOMPARE(dialog.note->text(),
             QStringLiteral("3問の用紙になります。問題のページのあとに解答のページが付きます。"));
    const auto direct = DirectlyDue(folder);
    QCOMPARE(direct.size(), std::size_t(3));
    QCOMPARE(SheetIdioms(dialog), direct);
    QVERIFY(r.book.dialogs.messages.isEmpty());
  }

  // What is at the record's place is looked at, never opened as it is, and
  // left as it was; the message stands in the window, no dialog pops up.
  void recordsThatCannotBeReadAreSaidSoAndLeftAlone_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    const QString none =
        QStringLiteral("今日の復習はありません（答えた四字熟語は、忘れかけるころにここに数が出ます）");
    QTest::newRow("no record yet") << "missing" << none;
    QTest::newRow("not a database") << "junk" << Message(RecordError::NotDatabase);
    QTest::newRow("a FIFO") << "fifo" << Message(RecordError::NotRegular);
    QTest::newRow("a link elsewhere") << "link" << Message(RecordError::NotRegular);
  }
  void recordsThatCannotBeReadAreSaidSoAndLeftAlone() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    TempFolder folder, elsewhere;
    const std::string path = folder / kLearningRecordFileName;
    if (kind == "junk") folder.Write(kLearningRecordFileName, "not a database at all");
    if (kind == "fifo") QCOMPARE(::mkfifo(path.c_str(), 0600), 0);
    if (kind == "link") {
      WriteRecord(elsewhere, kList);
      std::filesystem::create_symlink(elsewhere / kLearningRecordFileName, path);
    }
    const std::string target = elsewhere.Read(kLearningRecordFileName);
    Book book(folder);
    ProgressTab tab(folder.Dir(), folder.Dir(), book.worker, [] {});
    tab.show();
    TestSheetDialog dialog(
        folder.Dir(), folder.Dir(), [] { return std::vector<Idiom>{}; }, book.worker, book.dialogs);
    dialog.show();
    QTRY_COMPARE(tab.dueLabel->text(), message);
    QTRY_VERIFY(dialog.pdfButton->isEnabled());
    QCOMPARE(dialog.note->text(),
             kind == "missing" ? QStringLiteral("この出題元にはまだ四字熟語がありません。ゲームで答えると、"
                                                "苦手な四字熟語と復習の予定がここから選べるようになります。")
                               : message);
    QVERIFY(dialog.Sheet().questions.empty());
    QVERIFY(book.dialogs.messages.isEmpty());

    struct stat st {};
    const bool there = ::lstat(path.c_str(), &st) == 0;
    QCOMPARE(there, kind != "missing");
    if (kind == "junk") QCOMPARE(folder.Read(kLearningRecordFileName), std::string("not a database at all"));
    if (kind == "fifo") QVERIFY(S_ISFIFO(st.st_mode));
    if (kind == "link") {
      QVERIFY(S_ISLNK(st.st_mode));
      QCOMPARE(elsewhere.Read(kLearningRecordFileName), target);
    }
  }
};

NURARIKO_SETTINGS_TEST(RecordReadsTest);

}  // namespace
}  // namespace nurariko::testing

#include "record_reads_test.moc"
