/*
 * Shows the learning record as a table that can be searched, filtered and sorted, and lets the
 * player remove, export or practise from it. The worker hands a snapshot to Show, which fills
 * entries_, nextReview_ and recall_ in step and has Fill rebuild the model; the proxy then filters
 * and sorts those rows. Each row carries its index into entries_, so removal and export find the
 * right entry whatever the sort order. Removals go back through the worker, while exports are
 * written here from the rows on show.
 */
#include "study/nigate_tab.h"

#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <ctime>
#include <set>
#include <stdexcept>

#include "common/files.h"
#include "common/learning_schedule.h"
#include "common/memory_model.h"
#include "desktop/file_messages.h"
#include "study/delete_key.h"
#include "study/last_game.h"
#include "study/nigate_export.h"
#include "study/readable_column.h"
#include "study/record_worker.h"
#include "study/removal_question.h"
#include "study/search_fold.h"
#include "study/study_dialogs.h"

namespace nurariko {

// The search matches idiom, reading and meaning, not the counts; unless all
// are asked for, only the idioms missed at least once are shown.
class SearchProxy : public QSortFilterProxyModel {
 public:
  // The roles from Qt::UserRole to Qt::UserRole + 2 share the idiom item, so their numbers must
  // stay distinct.
  static constexpr int kSearchRole =
      Qt::UserRole + 2;  // folded idiom, reading and meaning, on the idiom column

  using QSortFilterProxyModel::QSortFilterProxyModel;
  // The needle goes through the same folding as the rows' search text, so a plain substring test
  // is enough. Spaces around it are trimmed first.
  void SetNeedle(const QString& needle) {
    ChangeFilter([&] { needle_ = FoldForSearch(needle.trimmed()); });
  }
  void SetShowAll(bool all) {
    ChangeFilter([&] { showAll_ = all; });
  }
  // Only these idioms (前回のゲーム), or all when nothing.
  void SetOnly(std::optional<std::set<QString>> only) {
    // An empty set is not the same as nothing: it hides every row, while nullopt turns this filter
    // off.
    only_ = std::move(only);
    invalidateFilter();
  }
  bool Searching() const { return !needle_.isEmpty(); }

 protected:
  // A row must pass all three tests: missed at least once (unless all are shown), in the last
  // game's set if one is given, and matching the needle.
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    const QAbstractItemModel& m = *sourceModel();
    if (!showAll_ && m.index(row, NigateTab::kMissed, parent).data(Qt::UserRole).toUInt() == 0) return false;
    if (only_ && !only_->count(m.index(row, NigateTab::kIdiom, parent).data(Qt::UserRole).toString()))
      return false;
    return needle_.isEmpty() ||
           m.index(row, NigateTab::kIdiom, parent).data(kSearchRole).toString().contains(needle_);
  }

 private:
  // Qt 6.10 replaced invalidateFilter() by a pair around the change.
  template <typename Change>
  void ChangeFilter(Change change) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 10, 0)
    // The order matters: the proxy has to be told before the condition changes, and the end call
    // then filters the rows anew.
    beginFilterChange();
    change();
    endFilterChange(QSortFilterProxyModel::Direction::Rows);
#else
    // Here the change comes first, because invalidateFilter() runs the filter with the new
    // condition.
    change();
    invalidateFilter();
#endif
  }

  QString needle_;
  bool showAll_ = false;
  std::optional<std::set<QString>> only_;
};

namespace {

// Sorting goes by this value and not by the shown text, so a count of 10 comes after 9 and not
// before it.
constexpr int kSortRole = Qt::UserRole;
constexpr int kEntryRole = Qt::UserRole + 1;  // index into the loaded list, on the idiom column

// Text that is no ISO date is shown as it stands; for an idiom never missed that is an empty cell.
QString LocalTime(const std::string& iso) {
  const QString text = QString::fromStdString(iso);
  const QDateTime when = QDateTime::fromString(text, Qt::ISODate);
  return when.isValid() ? when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")) : text;
}

// The caller owns the item until its row is appended to the model, which then deletes it.
QStandardItem* Item(const QString& shown, const QVariant& sortKey) {
  auto* item = new QStandardItem(shown);
  item->setData(sortKey, kSortRole);
  item->setEditable(false);
  return item;
}

// The record's idioms as the list's rows: the exports keep their columns.
NigateEntry EntryOf(const IdiomRecord& r) {
  // Stays empty for an idiom never missed. Otherwise it is UTC text of fixed shape, such as
  // 1970-01-01T00:00:00Z for time 0, so comparing it as text, as the sort on this column does,
  // also puts the times in order.
  std::string missed;
  if (r.lastMissed) {
    const std::time_t t = std::time_t(*r.lastMissed);
    std::tm utc{};
    ::gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    missed = text;
  }
  return {r.idiom, r.reading, r.meaning, r.timesMissed, r.timesRight, missed};
}

QList<QStandardItem*> Row(const NigateEntry& e, int index, std::optional<UnixTime> next,
                          std::optional<double> recall) {
  const QString idiom = QString::fromStdString(e.idiom), reading = QString::fromStdString(e.reading);
  // The items stand in the order of the column constants and the header labels; a new column has
  // to be added to all three. Missing values show a dash and sort below the real ones: 0 for the
  // next review, -1 for the recall, which is lower than 0 %. A recall of 0.876 is shown as 88 %
  // but sorted by its unrounded value.
  QList<QStandardItem*> row{
      Item(idiom, idiom),
      Item(reading, reading),
      Item(QString::fromStdString(e.meaning), QString::fromStdString(e.meaning)),
      Item(QString::number(e.timesMissed), e.timesMissed),
      Item(QString::number(e.timesRight), e.timesRight),
      Item(LocalTime(e.lastMissed), QString::fromStdString(e.lastMissed)),
      Item(next ? QDateTime::fromSecsSinceEpoch(*next).toString(QStringLiteral("yyyy-MM-dd"))
                : QStringLiteral("—"),
           QVariant::fromValue<qlonglong>(next.value_or(0))),
      Item(recall ? QStringLiteral("%1 %").arg(int(std::lround(*recall * 100))) : QStringLiteral("—"),
           recall.value_or(-1))};
  row[NigateTab::kRecall]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The row's place in the model says nothing about its place in the sorted view, so the entry's
  // index travels with the item.
  row[NigateTab::kIdiom]->setData(index, kEntryRole);
  // Folded once when the row is made, so that each keystroke in the search costs only a substring
  // test per row.
  row[NigateTab::kIdiom]->setData(
      FoldForSearch(idiom + '\n' + reading + '\n' + row[NigateTab::kMeaning]->text()),
      SearchProxy::kSearchRole);
  // A long meaning is cut by its column: the whole of it on hover.
  row[NigateTab::kMeaning]->setToolTip(row[NigateTab::kMeaning]->text());
  row[NigateTab::kMissed]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  row[NigateTab::kRight]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return row;
}

}  // namespace

// Builds the widgets first, then connects them, and starts the worker last, because its callback
// fills the table, the buttons and the status line.
NigateTab::NigateTab(const std::string& userDataDir, StudyDialogs& dialogs, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs), userDataDir_(userDataDir) {
  search = new QLineEdit(this);
  search->setPlaceholderText(QStringLiteral("四字熟語・読み・意味で検索"));
  search->setClearButtonEnabled(true);
  showAll = new QCheckBox(QStringLiteral("正解したことしかない四字熟語も表示"), this);
  lastGame = new QCheckBox(QStringLiteral("前回のゲーム"), this);
  lastGame->setToolTip(QStringLiteral("前回のゲームで間違えた四字熟語だけを表示します"));

  model_ = new QStandardItemModel(0, kColumns, this);
  // Two lines for the headers of the short columns: their numbers are narrow,
  // and a one-line header would take the meaning's room.
  model_->setHorizontalHeaderLabels({QStringLiteral("四字熟語"), QStringLiteral("読み"),
                                     QStringLiteral("意味"), QStringLiteral("間違えた\n回数"),
                                     QStringLiteral("正解した\n回数"), QStringLiteral("最後に\n間違えた日時"),
                                     QStringLiteral("次の\n復習日"), QStringLiteral("思い出せる\n確率")});
  proxy_ = new SearchProxy(this);
  proxy_->setSourceModel(model_);
  proxy_->setSortRole(kSortRole);

  table = new QTableView(this);
  table->setModel(proxy_);
  table->setSortingEnabled(true);
  // Done before the handler below is connected, so this first sort does not pass through it.
  table->sortByColumn(kMissed, Qt::DescendingOrder);
  // Counts and dates are looked at biggest and newest first: the first click
  // on one of those columns sorts that way, the next one turns it round.
  connect(table->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
          [this](int column, Qt::SortOrder order) {
            const bool newColumn = column != sortedColumn_;
            // Stored before the indicator is turned, since turning it sends this signal again; the
            // second time the column is no longer new and the handler stops. Coming from the idiom
            // column, a click on the missed count arrives as ascending and is turned to
            // descending; the next click on it stays ascending.
            sortedColumn_ = column;
            if (newColumn && order == Qt::AscendingOrder &&
                (column == kMissed || column == kRight || column == kLastMissed))
              table->horizontalHeader()->setSortIndicator(column, Qt::DescendingOrder);
          });
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table->verticalHeader()->hide();
  new ReadableColumn(table, kMeaning, kMeaningReadable);
  for (int column : {kMissed, kRight, kLastMissed, kNextReview, kRecall})
    table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  table->setWordWrap(false);

  removeButton = new QPushButton(QStringLiteral("選んだ行を削除"), this);
  clearButton = new QPushButton(QStringLiteral("すべて消去"), this);
  csvButton = new QPushButton(QStringLiteral("CSVに書き出す…"), this);
  flashcardButton = new QPushButton(QStringLiteral("単語カード用TSVに書き出す…"), this);
  practiceButton = new QPushButton(QStringLiteral("練習する"), this);
  practiceButton->setToolTip(
      QStringLiteral("ゲームを練習モードで起動し、復習の時期が来た四字熟語（忘れかけたものを3分の1、"
                     "復習の時期が来たばかりのものを3分の2、1日の復習の上限まで）、"
                     "次に新しい四字熟語を出題します"));
  status = new QLabel(this);
  status->setWordWrap(true);

  auto* top = new QHBoxLayout;
  top->addWidget(search, 1);
  top->addWidget(showAll);
  top->addWidget(lastGame);
  top->addWidget(practiceButton);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {removeButton, clearButton}) buttons->addWidget(b);
  buttons->addStretch();
  for (QPushButton* b : {csvButton, flashcardButton}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(table, 1);
  layout->addWidget(status);
  layout->addLayout(buttons);

  connect(search, &QLineEdit::textChanged, this, [this](const QString& text) {
    proxy_->SetNeedle(text);
    ShowStatus();
  });
  connect(showAll, &QCheckBox::toggled, this, [this](bool all) {
    proxy_->SetShowAll(all);
    ShowStatus();
  });
  connect(lastGame, &QCheckBox::toggled, this, [this] { FilterLastGame(); });
  // The table is the filter's parent and deletes it.
  new DeleteKey(table, [this] { RemoveSelected(); });
  connect(practiceButton, &QPushButton::clicked, this, &NigateTab::Practise);
  connect(removeButton, &QPushButton::clicked, this, &NigateTab::RemoveSelected);
  connect(clearButton, &QPushButton::clicked, this, &NigateTab::ClearAll);
  connect(csvButton, &QPushButton::clicked, this, &NigateTab::ExportCsv);
  connect(flashcardButton, &QPushButton::clicked, this, &NigateTab::ExportFlashcards);

  worker = new RecordWorker(
      userDataDir + kLearningRecordFileName, userDataDir + kNigateFileName, SettingsFilePath(userDataDir),
      [this](const RecordSnapshot& s) { Show(s); }, this);
  // The record changes under other programs (a game writing): a cheap look
  // every two seconds, a full read only when it changed.
  auto* poll = new QTimer(this);
  connect(poll, &QTimer::timeout, this, [this] { worker->Refresh(); });
  poll->start(kRecordLookAgainMs);
  worker->Refresh(true);
}

NigateTab::~NigateTab() = default;

void NigateTab::Reload() { worker->Refresh(true); }

// Both parts are needed: before the first snapshot the worker may be idle while the table still
// has nothing to show.
bool NigateTab::Settled() const { return loaded_ && !worker->Busy(); }

// Replaces everything on show with one snapshot. The recall and the review plan are both reckoned
// for s.readAt, so the figures in the table and on the practice button belong to the same moment.
void NigateTab::Show(const RecordSnapshot& s) {
  loaded_ = true;
  readError_ = s.error;
  entries_.clear();
  nextReview_.clear();
  recall_.clear();
  for (const auto& r : s.idioms) {
    // The three lists grow together: Fill reads them with one index, so an entry left out of one
    // would shift the others.
    entries_.push_back(EntryOf(r));
    nextReview_.push_back(NextDue(r.memory, s.settings.targetRetention));
    recall_.push_back(PredictedRecall(r.memory, s.readAt));
  }
  // The same rule and the same number as the practice game's first rounds.
  const TodaysReviews reviews = PlanReviews(s.idioms, s.readAt, s.settings);
  due_ = reviews.due.size();
  dueAsked_ = reviews.asked;
  practiceButton->setText(
      QStringLiteral("練習する（%1）").arg(QString::fromStdString(TodaysReviewText(due_, dueAsked_))));
  // Must follow the filling of the lists; the status line it ends with also uses due_ and
  // dueAsked_.
  Fill();
  // The game that wrote the list may have been a new one.
  if (lastGame->isChecked()) FilterLastGame();
}

void NigateTab::FilterLastGame() {
  if (!lastGame->isChecked()) {
    proxy_->SetOnly(std::nullopt);
    ShowStatus();
    return;
  }
  // Stays an empty set when there is no last game to read, which hides all rows instead of showing
  // the whole list as if the box were not checked.
  std::set<QString> only;
  if (const auto missed = LastGameMisses(userDataDir_))
    for (const auto& idiom : *missed) only.insert(QString::fromStdString(idiom));
  proxy_->SetOnly(std::move(only));
  ShowStatus();
}

// Rebuilds all rows from the lists. As the indices held by the old rows go with them, each row on
// show points into the present entries_.
void NigateTab::Fill() {
  model_->removeRows(0, model_->rowCount());
  for (std::size_t i = 0; i < entries_.size(); ++i)
    model_->appendRow(Row(entries_[i], int(i), nextReview_[i], recall_[i]));
  table->resizeColumnToContents(kIdiom);
  table->resizeColumnToContents(kReading);
  // Changing the list needs a record that could be read; the exports below need only entries to
  // write.
  removeButton->setEnabled(readError_ == RecordError::None && !entries_.empty());
  clearButton->setEnabled(readError_ == RecordError::None && !entries_.empty());
  for (QPushButton* b : {csvButton, flashcardButton}) b->setEnabled(!entries_.empty());
  ShowStatus();
}

// Says what is shown of how many, why nothing is when nothing is, and what
// of the file could not be shown.
void NigateTab::ShowStatus() {
  // Counts the rows left by the filters, so callers change the filter first and ask for the status
  // afterwards; 3 shown of 40 gives "3 / 40語".
  const int shown = proxy_->rowCount();
  const QString count = QStringLiteral("%1 / %2語").arg(shown).arg(entries_.size());
  QString text;
  // The order of the cases chooses the reason given. A read error comes before an empty list,
  // which it could otherwise be taken for. With no row shown, the last-game box is named before
  // the search, and the missed-only filter is left as the reason when neither applies.
  if (readError_ != RecordError::None)
    text = QString::fromStdString(RecordErrorMessage(readError_, kLearningRecordFileName));
  else if (entries_.empty())
    text = QStringLiteral(
        "まだ記録がありません。ゲームで四字熟語を間違えると、ここに自動で表示されます"
        "（正解した回数も数えます）。"
        "「練習する」では、忘れかけた四字熟語を思い出せる確率の低い順に出題します。");
  else if (shown == 0 && lastGame->isChecked())
    text = QStringLiteral(
               "前回のゲームで間違えた四字熟語はありません。ゲームで間違えると、次にここを開いたとき、"
               "そのゲームで間違えた四字熟語だけが並びます（%1）")
               .arg(count);
  else if (shown == 0 && proxy_->Searching())
    text = QStringLiteral("「%1」に合う四字熟語はありません（%2）").arg(search->text().trimmed(), count);
  else if (shown == 0 && !entries_.empty())
    text = QStringLiteral(
               "間違えたことのある四字熟語はありません。"
               "正解しただけの四字熟語を見るには「%1」にチェックを入れてください（%2）")
               .arg(showAll->text(), count);
  else
    text = count;
  // Due idioms may exist while none are asked: with due_ at 12 and dueAsked_ at 0, the text says
  // today's reviews are done and the rest come from tomorrow.
  if (readError_ == RecordError::None && due_ > 0)
    text += QStringLiteral("　・") + QString::fromStdString(TodaysReviewText(due_, dueAsked_)) +
            (dueAsked_ > 0 ? QStringLiteral("（練習はこの%1語から始めます）").arg(dueAsked_)
                           : QStringLiteral("（今日の分の復習は済みました。残りは明日から出題します）"));
  status->setText(text);
}

// Walks the proxy and not entries_, so an export holds just the rows on show, in the order the
// player sorted them.
std::vector<NigateEntry> NigateTab::ShownEntries() const {
  std::vector<NigateEntry> shown;
  for (int row = 0; row < proxy_->rowCount(); ++row)
    shown.push_back(entries_[std::size_t(proxy_->index(row, kIdiom).data(kEntryRole).toInt())]);
  return shown;
}

void NigateTab::RemoveSelected() {
  // Idioms are copied out by name before the question is asked: a snapshot arriving while the
  // dialog is open may replace entries_, and an index kept until then could point to another
  // idiom.
  std::set<std::string> gone;
  // Asks for the idiom column because only its items hold the entry index.
  for (const QModelIndex& index : table->selectionModel()->selectedRows(kIdiom))
    gone.insert(entries_[std::size_t(index.data(kEntryRole).toInt())].idiom);
  if (gone.empty()) return;
  QStringList names;
  for (const std::string& idiom : gone) names << QString::fromStdString(idiom);
  if (!dialogs_.Confirm(
          this, RemovalQuestion(names, QStringLiteral("語"), QStringLiteral("苦手な四字熟語の一覧から"))))
    return;
  // Only these idioms go: the game may have written answers since the list was shown.
  worker->Remove(std::vector<std::string>(gone.begin(), gone.end()), false, [this](RecordError e) {
    dialogs_.Message(this, QStringLiteral("一覧を変更できませんでした。") +
                               QString::fromStdString(RecordErrorMessage(e, kLearningRecordFileName)));
  });
}

void NigateTab::ClearAll() {
  if (!dialogs_.Confirm(this, QStringLiteral("苦手な四字熟語の一覧をすべて消去しますか？"))) return;
  // The flag marks the clearing of the whole list, for which no names are given; RemoveSelected
  // passes false with its names and returns early when there are none.
  worker->Remove({}, true, [this](RecordError e) {
    dialogs_.Message(this, QStringLiteral("一覧を変更できませんでした。") +
                               QString::fromStdString(RecordErrorMessage(e, kLearningRecordFileName)));
  });
}

void NigateTab::ExportCsv() {
  // The bytes are made before the file dialog opens, so the file holds the rows as they were at
  // the click, even if the table is refreshed meanwhile.
  Export(QStringLiteral("苦手な四字熟語.csv"), QStringLiteral("CSV (*.csv)"), NigateCsv(ShownEntries()));
}

void NigateTab::ExportFlashcards() {
  Export(QStringLiteral("苦手な四字熟語.tsv"), QStringLiteral("TSV (*.tsv *.txt)"),
         NigateFlashcards(ShownEntries()));
}

void NigateTab::Practise() {
  // With no program set, nothing is started and the message comes at once.
  if (gameProgram.isEmpty() || !dialogs_.StartProgram(gameProgram, {QStringLiteral("--practice")}))
    dialogs_.Message(this, QStringLiteral("ゲームを起動できませんでした。ぬらりこが学習帳と同じフォルダに"
                                          "あるか、インストールされているか確かめてください。"));
}

void NigateTab::Export(const QString& suggested, const QString& filter, const std::string& bytes) {
  const auto target = dialogs_.SaveFileName(this, suggested, filter);
  // A cancelled dialog ends the export without a message.
  if (!target) return;
  try {
    WriteFileAtomically(target->toStdString(), bytes);
  } catch (const std::exception& e) {
    // Caught here because this runs from a button's click, and Qt does not support exceptions
    // passing through its event loop.
    dialogs_.Message(this, ExportFailedMessage(target->toStdString(), e));
  }
}

}  // namespace nurariko
