/*
 * Lets the user pick a source, a number and a kind of question, and turns them into a saved PDF or
 * a print job. Ready hands out the chosen source's idioms if they are at hand and otherwise has
 * Fetch ask the worker for them; Fetched keeps the answer in read_ and refreshes the dialog
 * through Describe. A source once read is not read again while the dialog lives, except after a
 * busy record. SavePdf and Print both get their questions through Sheet and Chosen.
 */
#include "study/test_sheet_dialog.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <exception>
#include <random>

#include "common/files.h"
#include "desktop/file_messages.h"
#include "study/record_worker.h"
#include "study/study_dialogs.h"

namespace nurariko {
namespace {

// The choices in the order the box offers them; -1 is the list as filtered.
constexpr int kShownList = -1;
constexpr SheetSource kOffered[] = {SheetSource::Due,    SheetSource::Missed, SheetSource::Shokyu,
                                    SheetSource::Chukyu, SheetSource::Jokyu,  SheetSource::Builtin};

}  // namespace

TestSheetDialog::TestSheetDialog(std::string dataDir, std::string userDataDir,
                                 std::function<std::vector<Idiom>()> shown, RecordWorker& worker,
                                 StudyDialogs& dialogs, QWidget* parent)
    : QDialog(parent),
      dataDir_(std::move(dataDir)),
      userDataDir_(std::move(userDataDir)),
      shown_(std::move(shown)),
      worker_(&worker),
      dialogs_(dialogs) {
  setWindowTitle(QStringLiteral("テスト用紙を作る"));
  source = new QComboBox(this);
  // The enum value travels as the item's data. Those values start at 0, so kShownList with its -1
  // cannot be mistaken for one.
  for (SheetSource s : kOffered) source->addItem(QString::fromUtf8(SheetSourceLabel(s)), int(s));
  source->addItem(QStringLiteral("いま一覧に表示している苦手な四字熟語"), kShownList);
  count = new QSpinBox(this);
  count->setRange(kSheetMinQuestions, kSheetMaxQuestions);
  count->setValue(20);
  count->setSuffix(QStringLiteral("問"));
  kakitori = new QRadioButton(QStringLiteral("書き取り（意味と読みから四字熟語を書く）"), this);
  yomi = new QRadioButton(QStringLiteral("読み（四字熟語の読みを書く）"), this);
  kakitori->setChecked(true);
  note = new QLabel(this);
  note->setWordWrap(true);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("出題する四字熟語"), source);
  form->addRow(QStringLiteral("問題の数"), count);
  form->addRow(QStringLiteral("問題の種類"), kakitori);
  form->addRow(QString(), yomi);
  auto* buttons = new QDialogButtonBox(this);
  pdfButton = buttons->addButton(QStringLiteral("PDFを保存して開く…"), QDialogButtonBox::AcceptRole);
  printButton = buttons->addButton(QStringLiteral("印刷…"), QDialogButtonBox::ActionRole);
  buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
  connect(pdfButton, &QPushButton::clicked, this, &TestSheetDialog::SavePdf);
  connect(printButton, &QPushButton::clicked, this, &TestSheetDialog::Print);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(note);
  layout->addWidget(buttons);
  // Connected only now: filling the box and setting the number emit these signals too, and
  // Describe needs the note and both buttons to exist. The call below sets the first state and
  // starts reading the first source.
  connect(source, &QComboBox::currentIndexChanged, this, &TestSheetDialog::Describe);
  connect(count, &QSpinBox::valueChanged, this, &TestSheetDialog::Describe);
  Describe();
}

// An empty source says what will fill it, before anything is made.
void TestSheetDialog::Describe() {
  // This call may also start the read, so choosing a source is enough to have it loaded.
  const std::vector<Idiom>* idioms = Ready();
  pdfButton->setEnabled(idioms != nullptr);
  printButton->setEnabled(idioms != nullptr);
  // Looked at before the null test below: a busy record makes Ready return nothing too, and would
  // otherwise pass for one still loading.
  const auto read = read_.find(source->currentData().toInt());
  if (read != read_.end() && read->second.error != RecordError::None)
    return note->setText(
        QString::fromStdString(RecordErrorMessage(read->second.error, kLearningRecordFileName)));
  if (!idioms) return note->setText(QStringLiteral("読み込み中…"));
  // Twelve missed idioms with 20 asked for announce 12 questions; the 170 built-in ones announce
  // 20.
  const auto n = std::min(idioms->size(), std::size_t(count->value()));
  note->setText(
      n == 0 ? QStringLiteral("この出題元にはまだ四字熟語がありません。ゲームで答えると、"
                              "苦手な四字熟語と復習の予定がここから選べるようになります。")
             : QStringLiteral("%1問の用紙になります。問題のページのあとに解答のページが付きます。").arg(n));
}

// The pointer leads into shownList_ or read_. It holds until the list is asked for again or a new
// answer for that choice replaces the old one, so use it at once and do not keep it.
const std::vector<Idiom>* TestSheetDialog::Ready() {
  const int choice = source->currentData().toInt();
  if (choice == kShownList) {
    shownList_ = shown_();
    return &shownList_;
  }
  const auto read = read_.find(choice);
  if (read == read_.end()) {
    Fetch(choice);
    return nullptr;
  }
  return read->second.error == RecordError::Busy ? nullptr : &read->second.idioms;
}

void TestSheetDialog::Fetch(int choice) {
  // A choice already in asking_ has a read under way, so changing the number while waiting does
  // not queue another. A worker that is gone leaves a null pointer, and nothing is asked.
  if (!worker_ || !asking_.insert(choice).second) return;
  // The first function carries its own copies of the folders and uses no member of the dialog,
  // because it runs on the worker's thread. kShownList does not get here: Ready answers it first.
  worker_->Ask<SourceRead>(
      this,
      [s = SheetSource(choice), dataDir = dataDir_, userDataDir = userDataDir_] {
        SourceRead read;
        read.idioms = SourceIdioms(s, dataDir, userDataDir, &read.error);
        return read;
      },
      [this, choice](SourceRead read) { Fetched(choice, std::move(read)); });
}

void TestSheetDialog::Fetched(int choice, SourceRead read) {
  // Cleared before the timer below is set, or the repeated Fetch would take the choice for one
  // still being read.
  asking_.erase(choice);
  const bool busy = read.error == RecordError::Busy;
  read_[choice] = std::move(read);
  // Another program's lock ends some time: the dialog looks again.
  if (busy) QTimer::singleShot(kRecordLookAgainMs, this, [this, choice] { Fetch(choice); });
  // An answer for a source the user has left is kept for later but does not touch the note.
  if (choice == source->currentData().toInt()) Describe();
}

std::vector<Idiom> TestSheetDialog::Chosen() {
  const std::vector<Idiom>* idioms = Ready();
  if (!idioms) return {};
  // Seeded anew on each call, so two calls can pick different idioms from a level. SavePdf and
  // Print therefore make the sheet once and keep it.
  std::mt19937 rng{std::random_device{}()};
  const int choice = source->currentData().toInt();
  // The filtered list goes in as Missed so that it counts as ranked: the sheet takes its first
  // entries in the order shown.
  const auto s = choice == kShownList ? SheetSource::Missed : SheetSource(choice);
  return ChooseSheetIdioms(s, *idioms, std::size_t(count->value()), rng);
}

TestSheet TestSheetDialog::Sheet() {
  return MakeTestSheet(yomi->isChecked() ? SheetKind::Yomi : SheetKind::Kakitori, Chosen());
}

void TestSheetDialog::SavePdf() {
  const TestSheet sheet = Sheet();
  // An empty sheet repeats the note, which already says why there is nothing to make.
  if (sheet.questions.empty()) return dialogs_.Message(this, note->text());
  const auto path = dialogs_.SaveFileName(this, SheetTitle(sheet.kind) + QStringLiteral(".pdf"),
                                          QStringLiteral("PDF (*.pdf)"));
  if (!path) return;
  const QByteArray pdf = TestSheetPdf(sheet);
  try {
    // The PDF is complete in memory before the file is touched. A failed write arrives as an
    // exception and ends in a message, without trying to open anything.
    WriteFileAtomically(path->toStdString(), std::string_view(pdf.constData(), std::size_t(pdf.size())));
  } catch (const std::exception& e) {
    return dialogs_.Message(this, ExportFailedMessage(path->toStdString(), e));
  }
  // The file is already saved here, so a missing viewer is reported together with its path and not
  // as a failure to save.
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(*path)))
    dialogs_.Message(
        this, QStringLiteral("テスト用紙を保存しました。PDFを開くプログラムが見つかりませんでした。\n%1")
                  .arg(*path));
}

void TestSheetDialog::Print() {
  const TestSheet sheet = Sheet();
  if (sheet.questions.empty()) return dialogs_.Message(this, note->text());
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // Painted after the dialog has set up the printer. PaintTestSheet then sets A4 portrait and its
  // own margins, whatever paper was picked there.
  PaintTestSheet(printer, sheet);
}

}  // namespace nurariko
