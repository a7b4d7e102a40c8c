/*
 * Edits the file of additional questions in a table and shows beside each row whether the game
 * takes it. The table itself holds the data: texts in its cells, problem and warnings in item
 * roles of the last column, from which Rows and ShowStatus read them back. Load fills the table
 * from bytes; Save writes it out after comparing the file with diskBytes_, the content last seen
 * on disk. Edits pass through Recheck and ShowWarnings, and filling_ is set while code writes the
 * cells. Later rereads run on another thread and end in TakeReread.
 */
#include "study/questions_tab.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <optional>
#include <stdexcept>

#include "common/encoding.h"
#include "common/file_lock.h"
#include "common/files.h"
#include "desktop/file_messages.h"
#include "idioms/builtin_idioms.h"
#include "idioms/hint_rules.h"
#include "idioms/idiom.h"
#include "study/delete_key.h"
#include "study/file_follower.h"
#include "study/readable_column.h"
#include "study/removal_question.h"
#include "study/study_dialogs.h"

namespace nurariko {
namespace {

// The row's QuestionProblem as an int, kept on the item of the verdict column.
constexpr int kProblemRole = Qt::UserRole;
constexpr int kWarningRole = Qt::UserRole + 1;  // the row is taken but carries a warning
const QColor kRejectedBackground(255, 226, 226);
const QColor kWarnedBackground(255, 246, 204);
constexpr auto kMeaningFits = qsizetype(kMeaningShown);
constexpr int kVerdictMinWidth = 240;

const QSet<QString>& BuiltinIdioms() {
  // Built on the first call and then kept: the check runs over the rows after each edit, and a
  // hash lookup is cheaper than walking the list each time.
  static const QSet<QString> idioms = [] {
    QSet<QString> set;
    for (const BuiltinIdiomRow& row : kBuiltinIdioms) set.insert(QString::fromUtf8(row.Jukugo));
    return set;
  }();
  return idioms;
}

QString Text(const std::u16string& text) { return QString::fromStdU16String(text); }

// A row nothing has been typed into yet: no error to show, nothing to keep.
bool Blank(const Idiom& idiom) { return idiom.Jukugo.empty() && idiom.Imi.empty() && idiom.Yomi.empty(); }

// What a player may want to look at again in a row the game takes: a short
// label for the column, the whole sentence for the tooltip.
struct Warning {
  QString label, sentence;
};

Warning FaultWarning(MeaningFault fault) {
  switch (fault) {
    case MeaningFault::DigitSpellsNumber:
      return {QStringLiteral("意味に四字熟語の数字"),
              QStringLiteral("意味に四字熟語の数が数字で書かれていて、答えの漢字が分かってしまいます。")};
    case MeaningFault::KanaSpellsReading:
      return {QStringLiteral("意味に四字熟語の読み"),
              QStringLiteral("意味に四字熟語の読みがかなでそのまま入っていて、答えが分かってしまいます。")};
    case MeaningFault::LineStartsBadly:
      return {QStringLiteral("行の頭に句読点など"),
              QStringLiteral("ゲームの%1文字ずつの行で、「、」「。」や小さい「っ」などが行の頭に来ます。")
                  .arg(kMeaningLineLength)};
    case MeaningFault::LastLineOneCharacter:
      // Leaves the switch for the return below, so the function gives a value on every path.
      // Without a default label the compiler can still warn about a fault that is not handled.
      break;
  }
  return {
      QStringLiteral("最後の行が1文字"),
      QStringLiteral("ゲームの%1文字ずつの行で、最後の行が1文字だけになります。").arg(kMeaningLineLength)};
}

// Gathers all that apply, not just the first. timesInFile counts the row itself, so 1 means that
// no other row has the idiom.
QList<Warning> Warnings(const Idiom& idiom, int timesInFile) {
  QList<Warning> warnings;
  const QString meaning = Text(idiom.Imi);
  if (BuiltinIdioms().contains(Text(idiom.Jukugo)))
    warnings.push_back(
        {QStringLiteral("最初から入っている四字熟語"),
         QStringLiteral(
             "ゲームに最初から入っている四字熟語です。同じ四字熟語が二度出題されることがあります。")});
  if (timesInFile > 1)
    warnings.push_back(
        {QStringLiteral("ほかの行と重複"), QStringLiteral("同じ四字熟語がほかの行にもあります。")});
  if (meaning.size() > kMeaningFits)
    warnings.push_back(
        {QStringLiteral("意味が長すぎます（%1文字、%2文字まで）").arg(meaning.size()).arg(kMeaningFits),
         QStringLiteral("意味が%1文字を超えるため、ゲームの右側の3行に収まりきりません（%2文字）。")
             .arg(kMeaningFits)
             .arg(meaning.size())});
  for (MeaningFault fault : MeaningFaults(idiom)) warnings.push_back(FaultWarning(fault));
  return warnings;
}

QString Reason(const QuestionGroup& group) {
  switch (group.problem) {
    case QuestionProblem::None:
      return {};
    case QuestionProblem::IdiomNotFourCharacters:
      return QStringLiteral("四字熟語がちょうど4文字ではありません（%1文字）")
          .arg(CharacterCount(group.idiom.Jukugo));
    case QuestionProblem::MeaningBlank:
      return QStringLiteral("意味が空です");
    case QuestionProblem::ReadingBlank:
      return QStringLiteral("読みが空です");
    case QuestionProblem::IncompleteGroup:
      return QStringLiteral("3行がそろっていません");
  }
  return {};
}

// A field of an imported table as one line of the questions file.
std::u16string ImportedLine(const std::vector<std::string>& record, int column) {
  // A negative column, or one past the end of a short record, gives an empty text.
  std::string text =
      column >= 0 && std::size_t(column) < record.size() ? record[std::size_t(column)] : std::string();
  // A quoted cell may hold line breaks, but a question takes one line for each field. Either
  // character becomes a space, so a CR LF pair leaves two.
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return Utf8ToUtf16(text);
}

}  // namespace

QuestionsTab::QuestionsTab(std::string path, StudyDialogs& dialogs, QWidget* parent)
    : QWidget(parent), path_(std::move(path)), dialogs_(dialogs) {
  table = new QTableWidget(0, kColumns, this);
  table->setHorizontalHeaderLabels({QStringLiteral("四字熟語"), QStringLiteral("読み"),
                                    QStringLiteral("意味"), QStringLiteral("ゲームの判定")});
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Every column but the meaning fits its text whenever the rows change
  // (FitColumns); the meaning takes the rest, a long one read whole in its tooltip.
  new ReadableColumn(table, kMeaning, kMeaningReadable);
  table->setWordWrap(false);

  addButton = new QPushButton(QStringLiteral("行を追加"), this);
  deleteButton = new QPushButton(QStringLiteral("削除"), this);
  upButton = new QPushButton(QStringLiteral("上へ"), this);
  downButton = new QPushButton(QStringLiteral("下へ"), this);
  importButton = new QPushButton(QStringLiteral("CSV・TSVから取り込む…"), this);
  saveButton = new QPushButton(QStringLiteral("保存"), this);
  status = new QLabel(this);
  status->setWordWrap(true);

  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {addButton, deleteButton, upButton, downButton}) buttons->addWidget(b);
  buttons->addStretch();
  for (QPushButton* b : {importButton, saveButton}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table, 1);
  layout->addWidget(status);
  layout->addLayout(buttons);

  connect(addButton, &QPushButton::clicked, this, &QuestionsTab::AddRow);
  connect(deleteButton, &QPushButton::clicked, this, &QuestionsTab::DeleteSelected);
  // While a cell is being edited, Delete belongs to the cell's text.
  new DeleteKey(table, [this] { DeleteSelected(); });
  connect(upButton, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
  connect(downButton, &QPushButton::clicked, this, [this] { MoveSelected(1); });
  connect(importButton, &QPushButton::clicked, this, &QuestionsTab::Import);
  connect(saveButton, &QPushButton::clicked, this, &QuestionsTab::Save);
  connect(table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // Setting a text, colour or role raises itemChanged too; without filling_, SetRow would start
    // another Recheck from within itself.
    if (filling_ || item->column() == kProblem) return;
    Recheck(item->row());
    SetDirty(true);
  });

  follower = new FileFollower(QString::fromStdString(path_), this);
  connect(follower, &FileFollower::changed, this, &QuestionsTab::Reload);
  // The first read happens on this thread, so the tab opens filled; the ones after a change go
  // through Reload.
  diskBytes_ = ReadFile();
  Load(diskBytes_);
}

QuestionsTab::DiskRead QuestionsTab::ReadDisk(const std::string& path) {
  // No file at all gives no bytes and error 0, which Load shows as an empty table that can be
  // edited. Only a file that is there but unreadable carries an error. No member is touched,
  // because Reload runs this on another thread.
  DiskRead read{ReadFileBounded(path, kTextFileCap), 0};
  if (!read.bytes && SomethingExistsAt(path)) read.error = ReadFailure(path, kTextFileCap);
  return read;
}

std::optional<std::string> QuestionsTab::ReadFile() {
  DiskRead read = ReadDisk(path_);
  // Load and Save look at this after the call, so the error always belongs to the latest read
  // taken over.
  readError_ = read.error;
  return std::move(read.bytes);
}

void QuestionsTab::Reload() {
  if (!reader_) {
    reader_ = new QFutureWatcher<DiskRead>(this);
    connect(reader_, &QFutureWatcher<DiskRead>::finished, this, [this] {
      // A result begun before a save is dropped. rereading_ must be cleared before Reload is
      // called again, or that call would only set readAgain_ and start nothing.
      if (!staleRead_) TakeReread(reader_->result());
      staleRead_ = rereading_ = false;
      if (readAgain_) {
        readAgain_ = false;
        Reload();
      }
    });
  }
  if (rereading_) {
    // The read under way may have missed this change, so one more follows when it ends, however
    // many changes arrive until then. This also holds while TakeReread waits for the player's
    // answer.
    readAgain_ = true;
    return;
  }
  rereading_ = true;
  reader_->setFuture(QtConcurrent::run(&QuestionsTab::ReadDisk, path_));
}

void QuestionsTab::TakeReread(DiskRead read) {
  readError_ = read.error;
  const std::optional<std::string> bytes = std::move(read.bytes);
  if (bytes == diskBytes_) return;  // unchanged, or what this tab itself saved
  // Taken over even if the player then keeps the edits: the same content is not asked about twice,
  // and a later Save, which compares with it, may replace it.
  diskBytes_ = bytes;
  if (dirty_ && !dialogs_.Confirm(
                    this, QStringLiteral("%1 がほかのプログラムで書き換えられました。読み込み直しますか？\n"
                                         "（保存していない変更は失われます）")
                              .arg(QString::fromStdString(path_))))
    return;
  Load(bytes);
}

void QuestionsTab::Load(const std::optional<std::string>& bytes) {
  // One group more than the table takes is enough to tell a file over the limit from one exactly
  // at it.
  const auto groups = bytes ? ParseQuestionGroups(*bytes, kMaxRows + 1) : std::vector<QuestionGroup>{};
  filling_ = true;
  table->setRowCount(0);
  const bool tooLarge = groups.size() > kMaxRows;
  if (!tooLarge)
    for (const auto& group : groups) AppendRow(group);
  filling_ = false;
  ShowWarnings();
  // A file that is there but could not be read is shown as nothing and must never be saved over.
  setEnabled(!tooLarge && readError_ == 0);
  SetDirty(false);
  // Both messages have to come after ShowWarnings and SetDirty, which end in ShowStatus and would
  // write over them.
  if (tooLarge) status->setText(QStringLiteral("問題が多すぎるため、ここでは編集できません。"));
  if (readError_ != 0)
    status->setText(QStringLiteral("%1 を読み込めないため、ここでは編集できません。%2")
                        .arg(QString::fromStdString(path_), ReadFailedReason(readError_)));
}

std::vector<QuestionGroup> QuestionsTab::Rows() const {
  std::vector<QuestionGroup> rows;
  for (int row = 0; row < table->rowCount(); ++row) {
    // Relies on AppendRow having put an item into each cell; item would return null for a cell
    // without one.
    const auto cell = [&](int column) { return table->item(row, column)->text().toStdU16String(); };
    // The problem is the one stored by SetRow, not checked again here, so after an edit it is out
    // of date until Recheck has run.
    rows.push_back({Idiom{cell(kIdiom), cell(kReading), cell(kMeaning)},
                    QuestionProblem(table->item(row, kProblem)->data(kProblemRole).toInt())});
  }
  return rows;
}

void QuestionsTab::AppendRow(const QuestionGroup& group) {
  // The former value is put back instead of false, because Load and Import keep filling_ set over
  // a whole run of rows.
  const bool wasFilling = filling_;
  filling_ = true;
  const int row = table->rowCount();
  table->insertRow(row);
  for (int column = 0; column < kColumns; ++column) table->setItem(row, column, new QTableWidgetItem);
  // Leaves out the editable flag: the verdict follows from the other cells and is not for typing.
  table->item(row, kProblem)->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  SetRow(row, group);
  filling_ = wasFilling;
}

void QuestionsTab::SetRow(int row, const QuestionGroup& group) {
  const bool wasFilling = filling_;
  filling_ = true;
  table->item(row, kIdiom)->setText(Text(group.idiom.Jukugo));
  table->item(row, kMeaning)->setText(Text(group.idiom.Imi));
  table->item(row, kReading)->setText(Text(group.idiom.Yomi));
  table->item(row, kMeaning)->setToolTip(Text(group.idiom.Imi));
  QTableWidgetItem* problem = table->item(row, kProblem);
  problem->setData(kProblemRole, int(group.problem));
  const bool blank = Blank(group.idiom);
  const bool rejected = group.problem != QuestionProblem::None && !blank;
  // Read back as ShowWarnings stored them, so they can still belong to the former text. Whoever
  // changes a row's content has to call ShowWarnings afterwards.
  const QStringList warnings = problem->data(kWarningRole).toStringList();
  QString verdict = QStringLiteral("○");
  QString whole = verdict;
  if (blank) {
    verdict = QStringLiteral("未入力");
    whole = QStringLiteral(
        "四字熟語・読み・意味を入力してください。何も入力しないまま保存すると、この行は消えます。");
  } else if (rejected) {
    verdict = whole = QStringLiteral("✗ ") + Reason(group);
  } else if (!warnings.isEmpty()) {
    QStringList labels, sentences;
    // Labels and sentences alternate, so the loop steps in pairs: four strings are two warnings,
    // with the labels at 0 and 2.
    for (qsizetype i = 0; i + 1 < warnings.size(); i += 2) {
      labels << warnings[i];
      sentences << warnings[i + 1];
    }
    verdict = QStringLiteral("△ 注意：") + labels.join(QStringLiteral("・"));
    whole = QStringLiteral("ゲームは読み込みますが、注意があります。\n") + sentences.join(QLatin1Char('\n'));
  }
  problem->setText(verdict);
  problem->setToolTip(whole);
  // Grey for nothing yet, red for what the game skips, amber for △, green for ○.
  problem->setForeground(blank                 ? QBrush(QColor(96, 96, 96))
                         : rejected            ? QBrush(QColor(176, 0, 0))
                         : !warnings.isEmpty() ? QBrush(QColor(140, 80, 0))
                                               : QBrush(QColor(0, 120, 0)));
  const QBrush background = rejected             ? QBrush(kRejectedBackground)
                            : warnings.isEmpty() ? QBrush()
                                                 : QBrush(kWarnedBackground);
  for (int column = 0; column < kColumns; ++column) table->item(row, column)->setBackground(background);
  filling_ = wasFilling;
}

void QuestionsTab::ShowWarnings() {
  QHash<QString, int> times;
  // Counted over the whole table first, since an edit in one row can make a distant row a
  // duplicate or stop it from being one.
  for (int row = 0; row < table->rowCount(); ++row) ++times[table->item(row, kIdiom)->text()];
  const auto rows = Rows();
  for (int row = 0; row < table->rowCount(); ++row) {
    const QString idiom = table->item(row, kIdiom)->text();
    QStringList warnings;  // label, then sentence, for each warning
    // Rejected rows get no warnings; their verdict already names the problem.
    if (rows[std::size_t(row)].problem == QuestionProblem::None)
      for (const Warning& w : Warnings(rows[std::size_t(row)].idiom, times.value(idiom)))
        warnings << w.label << w.sentence;
    QTableWidgetItem* problem = table->item(row, kProblem);
    // SetRow has already shown the texts and the problem, so a row is written again only when its
    // list of warnings has changed.
    if (problem->data(kWarningRole).toStringList() == warnings && !problem->text().isEmpty()) continue;
    const bool wasFilling = filling_;
    filling_ = true;
    problem->setData(kWarningRole, warnings);
    filling_ = wasFilling;
    SetRow(row, rows[std::size_t(row)]);
  }
  FitColumns();
  ShowStatus();
}

// The verdict fits its text too, but never takes the meaning's room: past a
// third of the table the rest is read in the tooltip.
void QuestionsTab::FitColumns() {
  for (int column : {kIdiom, kReading, kProblem}) table->resizeColumnToContents(column);
  // A table 600 pixels wide allows 240, the minimum, and one 1200 wide allows 400.
  const int most = std::max(kVerdictMinWidth, table->width() / 3);
  if (table->columnWidth(kProblem) > most) table->setColumnWidth(kProblem, most);
}

void QuestionsTab::Recheck(int row) {
  QuestionGroup group = Rows()[std::size_t(row)];
  // The problem on the item still belongs to the text before the edit. SetRow stores the new one
  // before ShowWarnings reads it to decide which rows can have warnings.
  group.problem = CheckQuestion(group.idiom);
  SetRow(row, group);
  ShowWarnings();
}

void QuestionsTab::AddRow() {
  // Even an empty row gets a checked problem, since Rows reads one from each row; Blank is what
  // makes it show as not filled in yet.
  AppendRow({Idiom{}, CheckQuestion(Idiom{})});
  const int row = table->rowCount() - 1;
  table->setCurrentCell(row, kIdiom);
  table->editItem(table->item(row, kIdiom));
  SetDirty(true);
  ShowWarnings();
}

void QuestionsTab::DeleteSelected() {
  QList<int> rows;
  for (const QModelIndex& index : table->selectionModel()->selectedRows()) rows.push_back(index.row());
  if (rows.isEmpty()) return;
  QStringList names;
  for (int row : rows) names << table->item(row, kIdiom)->text();
  // The question names the idioms, so the names are collected before any row goes.
  if (!dialogs_.Confirm(this, RemovalQuestion(names, QStringLiteral("問"), QString()))) return;
  // Removed from the bottom up, because a removal shifts the rows below it: with rows 1 and 3
  // selected, taking row 1 first would turn row 3 into row 2.
  std::sort(rows.rbegin(), rows.rend());
  for (int row : rows) table->removeRow(row);
  SetDirty(true);
  ShowWarnings();
}

void QuestionsTab::MoveSelected(int by) {
  const int row = table->currentRow();
  const int target = row + by;
  // currentRow is -1 when no cell is current. The first row cannot go up nor the last one down.
  if (row < 0 || target < 0 || target >= table->rowCount()) return;
  // Copied before either write: the two rows swap contents, and the second SetRow still needs what
  // the first one has overwritten.
  const auto rows = Rows();
  SetRow(row, rows[std::size_t(target)]);
  SetRow(target, rows[std::size_t(row)]);
  // The selection follows the question, so pressing the button again moves it further.
  table->selectRow(target);
  SetDirty(true);
  ShowWarnings();
}

void QuestionsTab::Import() {
  const auto file =
      dialogs_.OpenFileName(this, QStringLiteral("CSV・TSV (*.csv *.tsv *.txt);;すべてのファイル (*)"));
  if (!file) return;
  const auto bytes = ReadFileBounded(file->toStdString(), kTextFileCap);
  if (!bytes) {
    dialogs_.Message(this, QStringLiteral("%1 を読み込めませんでした。").arg(*file));
    return;
  }
  // Decoded first, so that the separator is guessed and the fields are split on the same text.
  const std::string text = DecodeTextFile(*bytes);
  const TextTable records = ParseDelimited(text, GuessSeparator(text));
  if (records.empty()) {
    dialogs_.Message(this, QStringLiteral("取り込める行がありません。"));
    return;
  }
  const auto choice = dialogs_.ChooseColumns(this, records);
  if (!choice) return;
  filling_ = true;
  // The limit counts the rows already in the table. A table past kMaxRows would be saved as a file
  // that Load then refuses to edit.
  for (std::size_t i = choice->skipFirstRow ? 1 : 0;
       i < records.size() && std::size_t(table->rowCount()) < kMaxRows; ++i) {
    Idiom idiom{ImportedLine(records[i], choice->idiom), ImportedLine(records[i], choice->reading),
                ImportedLine(records[i], choice->meaning)};
    // Checked in a step of its own, because the next line moves the texts out of idiom.
    const QuestionProblem problem = CheckQuestion(idiom);
    AppendRow({std::move(idiom), problem});
  }
  filling_ = false;
  SetDirty(true);
  ShowWarnings();
}

bool QuestionsTab::Save() {
  // Unfinished rows are written too, at their own place: the game skips a group
  // it cannot read and reads every later group at its fixed position, so the
  // player finishes them later without typing them again.
  std::vector<Idiom> kept;
  for (auto& row : Rows())
    if (!Blank(row.idiom)) kept.push_back(std::move(row.idiom));
  const std::string bytes = FormatAdditionalQuestions(kept);
  {
    // Held over both the comparison and the write, so that no program taking the same lock can
    // change the file between them. The block ends before Load, which does not need it.
    std::optional<FileLock> lock;
    try {
      lock.emplace(path_, kNoWait);  // the window never waits for another program
    } catch (const std::exception& e) {
      dialogs_.Message(this, QuestionsFileNotSavedMessage(path_, e));
      return false;
    }
    // Saved over only as it was read: a file another program changed since, or one that
    // cannot be read, is never replaced unseen.
    const auto now = ReadFile();
    // Without a file both sides are empty optionals and count as equal, so the first save goes
    // through. A file deleted since it was read differs and stops the save.
    if (readError_ != 0 || now != diskBytes_) {
      dialogs_.Message(this,
                       readError_ != 0
                           ? QStringLiteral("%1 を読み込めないため、保存しませんでした。\n%2")
                                 .arg(QString::fromStdString(path_), ReadFailedReason(readError_))
                           : QStringLiteral("%1 がほかのプログラムで書き換えられたため、保存しませんでした。")
                                 .arg(QString::fromStdString(path_)));
      return false;
    }
    try {
      WriteFileAtomically(path_, bytes);
    } catch (const std::exception& e) {
      dialogs_.Message(this, QuestionsFileNotSavedMessage(path_, e));
      // diskBytes_ and the mark for unsaved changes are still as before, so the rows stay and the
      // player can try again.
      return false;
    }
  }
  // Makes the follower's report of this very write harmless: TakeReread finds the same bytes and
  // returns without asking.
  diskBytes_ = bytes;
  // A reading begun before the save would bring back the file as it was.
  if (rereading_) staleRead_ = readAgain_ = true;
  // The table shows what the file now holds; only rows left blank are gone.
  Load(diskBytes_);
  return true;
}

void QuestionsTab::SetDirty(bool dirty) {
  dirty_ = dirty;
  ShowStatus();
}

void QuestionsTab::ShowStatus() {
  int rejected = 0, warned = 0, blank = 0;
  const auto rows = Rows();
  for (int row = 0; row < table->rowCount(); ++row) {
    const QTableWidgetItem* problem = table->item(row, kProblem);
    // Blank comes first, because a row without any text may carry a problem too and should not be
    // counted as rejected.
    if (Blank(rows[std::size_t(row)].idiom))
      ++blank;
    else if (problem->data(kProblemRole).toInt() != int(QuestionProblem::None))
      ++rejected;
    else if (!problem->data(kWarningRole).toStringList().isEmpty())
      ++warned;
  }
  if (table->rowCount() == 0 && !dirty_) {
    status->setText(QStringLiteral(
        "追加問題はまだありません。「行を追加」で1問ずつ入力するか、「CSV・TSVから取り込む…」で"
        "表計算ソフトや単語カードの表から取り込み、「保存」してください。"
        "次にゲームを起動したときから出題されます。"));
    // Nothing to save here. After the last row has been deleted dirty_ is set, the code goes on
    // below, and the emptied list can be saved.
    saveButton->setEnabled(false);
    return;
  }
  QStringList parts;
  if (rejected > 0) parts << QStringLiteral("ゲームが読み込めないものが%1問").arg(rejected);
  if (warned > 0) parts << QStringLiteral("注意のあるものが%1問").arg(warned);
  // Blank rows are not counted, as Save drops them: five rows with one blank and one rejected read
  // as 4 questions, 1 of which the game cannot read.
  const int questions = table->rowCount() - blank;
  QString text =
      parts.isEmpty()
          ? QStringLiteral("%1問").arg(questions)
          : QStringLiteral("%1問のうち、%2あります。").arg(questions).arg(parts.join(QStringLiteral("、")));
  if (dirty_) text += QStringLiteral("　保存していない変更があります。");
  status->setText(text);
  saveButton->setEnabled(dirty_);
}

}  // namespace nurariko
