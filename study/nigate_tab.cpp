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
#include <QVBoxLayout>
#include <set>
#include <stdexcept>

#include "common/files.h"
#include "common/nigate_file.h"
#include "desktop/file_messages.h"
#include "study/delete_key.h"
#include "study/file_follower.h"
#include "study/nigate_export.h"
#include "study/search_fold.h"
#include "study/study_dialogs.h"

namespace nurariko {

// The search matches idiom, reading and meaning, not the counts; unless all
// are asked for, only the idioms missed at least once are shown.
class SearchProxy : public QSortFilterProxyModel {
 public:
  static constexpr int kSearchRole =
      Qt::UserRole + 2;  // folded idiom, reading and meaning, on the idiom column

  using QSortFilterProxyModel::QSortFilterProxyModel;
  void SetNeedle(const QString& needle) {
    ChangeFilter([&] { needle_ = FoldForSearch(needle.trimmed()); });
  }
  void SetShowAll(bool all) {
    ChangeFilter([&] { showAll_ = all; });
  }
  bool Searching() const { return !needle_.isEmpty(); }

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    const QAbstractItemModel& m = *sourceModel();
    if (!showAll_ && m.index(row, NigateTab::kMissed, parent).data(Qt::UserRole).toUInt() == 0) return false;
    return needle_.isEmpty() ||
           m.index(row, NigateTab::kIdiom, parent).data(kSearchRole).toString().contains(needle_);
  }

 private:
  // Qt 6.10 replaced invalidateFilter() by a pair around the change.
  template <typename Change>
  void ChangeFilter(Change change) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 10, 0)
    beginFilterChange();
    change();
    endFilterChange(QSortFilterProxyModel::Direction::Rows);
#else
    change();
    invalidateFilter();
#endif
  }

  QString needle_;
  bool showAll_ = false;
};

namespace {

constexpr int kSortRole = Qt::UserRole;
constexpr int kEntryRole = Qt::UserRole + 1;  // index into the loaded list, on the idiom column

QString LocalTime(const std::string& iso) {
  const QString text = QString::fromStdString(iso);
  const QDateTime when = QDateTime::fromString(text, Qt::ISODate);
  return when.isValid() ? when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")) : text;
}

QStandardItem* Item(const QString& shown, const QVariant& sortKey) {
  auto* item = new QStandardItem(shown);
  item->setData(sortKey, kSortRole);
  item->setEditable(false);
  return item;
}

QList<QStandardItem*> Row(const NigateEntry& e, int index) {
  const QString idiom = QString::fromStdString(e.idiom), reading = QString::fromStdString(e.reading);
  QList<QStandardItem*> row{Item(idiom, idiom),
                            Item(reading, reading),
                            Item(QString::fromStdString(e.meaning), QString::fromStdString(e.meaning)),
                            Item(QString::number(e.timesMissed), e.timesMissed),
                            Item(QString::number(e.timesRight), e.timesRight),
                            Item(LocalTime(e.lastMissed), QString::fromStdString(e.lastMissed))};
  row[NigateTab::kIdiom]->setData(index, kEntryRole);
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

NigateTab::NigateTab(std::string path, StudyDialogs& dialogs, QWidget* parent)
    : QWidget(parent), path_(std::move(path)), dialogs_(dialogs) {
  search = new QLineEdit(this);
  search->setPlaceholderText(QStringLiteral("四字熟語・読み・意味で検索"));
  search->setClearButtonEnabled(true);
  showAll = new QCheckBox(QStringLiteral("正解したことしかない熟語も表示"), this);

  model_ = new QStandardItemModel(0, kColumns, this);
  model_->setHorizontalHeaderLabels({QStringLiteral("四字熟語"), QStringLiteral("読み"),
                                     QStringLiteral("意味"), QStringLiteral("間違えた回数"),
                                     QStringLiteral("正解した回数"), QStringLiteral("最後に間違えた日時")});
  proxy_ = new SearchProxy(this);
  proxy_->setSourceModel(model_);
  proxy_->setSortRole(kSortRole);

  table = new QTableView(this);
  table->setModel(proxy_);
  table->setSortingEnabled(true);
  table->sortByColumn(kMissed, Qt::DescendingOrder);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table->verticalHeader()->hide();
  table->horizontalHeader()->setSectionResizeMode(kMeaning, QHeaderView::Stretch);
  for (int column : {kMissed, kRight, kLastMissed})
    table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  table->setWordWrap(false);

  removeButton = new QPushButton(QStringLiteral("選んだ行を削除"), this);
  clearButton = new QPushButton(QStringLiteral("すべて消去"), this);
  csvButton = new QPushButton(QStringLiteral("CSVに書き出す…"), this);
  flashcardButton = new QPushButton(QStringLiteral("単語カード用TSVに書き出す…"), this);
  practiceButton = new QPushButton(QStringLiteral("苦手な熟語で練習"), this);
  practiceButton->setToolTip(
      QStringLiteral("ゲームを練習モードで起動し、間違えた四字熟語を中心に出題します"));
  status = new QLabel(this);
  status->setWordWrap(true);

  auto* top = new QHBoxLayout;
  top->addWidget(search, 1);
  top->addWidget(showAll);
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
  new DeleteKey(table, [this] { RemoveSelected(); });
  connect(practiceButton, &QPushButton::clicked, this, &NigateTab::Practise);
  connect(removeButton, &QPushButton::clicked, this, &NigateTab::RemoveSelected);
  connect(clearButton, &QPushButton::clicked, this, &NigateTab::ClearAll);
  connect(csvButton, &QPushButton::clicked, this, &NigateTab::ExportCsv);
  connect(flashcardButton, &QPushButton::clicked, this, &NigateTab::ExportFlashcards);

  follower = new FileFollower(QString::fromStdString(path_), this);
  connect(follower, &FileFollower::changed, this, &NigateTab::Reload);
  Reload();
}

void NigateTab::Reload() {
  const auto bytes = ReadFileBounded(path_, kNigateFileCap);
  const std::size_t setAside = CountSetAsideLines(path_);
  if (loaded_ && bytes == lastBytes_ && setAside == setAside_) return;
  loaded_ = true;
  lastBytes_ = bytes;
  setAside_ = setAside;
  NigateList list = bytes ? ParseNigateList(*bytes) : NigateList{};
  readError_ = !bytes && SomethingExistsAt(path_) ? ReadFailure(path_, kNigateFileCap) : 0;
  entries_ = std::move(list.entries);
  badLines_ = list.badLines.size();
  Fill();
}

void NigateTab::Fill() {
  model_->removeRows(0, model_->rowCount());
  for (std::size_t i = 0; i < entries_.size(); ++i) model_->appendRow(Row(entries_[i], int(i)));
  table->resizeColumnToContents(kIdiom);
  table->resizeColumnToContents(kReading);
  removeButton->setEnabled(readError_ == 0 && !entries_.empty());
  clearButton->setEnabled(readError_ == 0);
  ShowStatus();
}

// Says what is shown of how many, why nothing is when nothing is, and what
// of the file could not be shown.
void NigateTab::ShowStatus() {
  const QString file = QString::fromStdString(kNigateFileName);
  const int shown = proxy_->rowCount();
  const QString count = QStringLiteral("%1 / %2 件").arg(shown).arg(entries_.size());
  QString text;
  if (readError_ != 0)
    text = QStringLiteral("%1 を読み込めませんでした。%2").arg(file, ReadFailedReason(readError_));
  else if (entries_.empty() && badLines_ + setAside_ == 0)
    text = QStringLiteral(
        "まだ記録がありません。ゲームで四字熟語を間違えると、ここに自動で表示されます"
        "（正解した回数も数えます）。間違えた熟語は「苦手な熟語で練習」でくり返し練習できます。");
  else if (shown == 0 && proxy_->Searching())
    text = QStringLiteral("「%1」に合う熟語はありません（%2）").arg(search->text().trimmed(), count);
  else if (shown == 0 && !entries_.empty())
    text = QStringLiteral(
               "間違えた熟語はありません。正解しただけの熟語を見るには「%1」にチェックを入れてください（%2）")
               .arg(showAll->text(), count);
  else
    text = count;
  if (readError_ == 0 && badLines_ + setAside_ > 0)
    text += QStringLiteral(
                "　・%1 の %2 行は一覧の形になっていないため表示していません（%1%3 にそのまま残します）。")
                .arg(file)
                .arg(badLines_ + setAside_)
                .arg(QString::fromLatin1(kNigateSetAsideSuffix));
  status->setText(text);
}

std::vector<NigateEntry> NigateTab::ShownEntries() const {
  std::vector<NigateEntry> shown;
  for (int row = 0; row < proxy_->rowCount(); ++row)
    shown.push_back(entries_[std::size_t(proxy_->index(row, kIdiom).data(kEntryRole).toInt())]);
  return shown;
}

void NigateTab::RemoveSelected() {
  std::set<std::string> gone;
  for (const QModelIndex& index : table->selectionModel()->selectedRows(kIdiom))
    gone.insert(entries_[std::size_t(index.data(kEntryRole).toInt())].idiom);
  if (gone.empty()) return;
  if (!dialogs_.Confirm(this, QStringLiteral("選んだ %1 件を一覧から削除しますか？").arg(gone.size())))
    return;
  // From the file as it is under the lock: the game may have written results since the list was shown.
  Rewrite([&](std::vector<NigateEntry>& entries) {
    std::erase_if(entries, [&](const NigateEntry& e) { return gone.contains(e.idiom); });
  });
}

void NigateTab::ClearAll() {
  if (!dialogs_.Confirm(this, QStringLiteral("苦手な四字熟語の一覧をすべて消去しますか？"))) return;
  Rewrite([](std::vector<NigateEntry>& entries) { entries.clear(); });
}

void NigateTab::Rewrite(const std::function<void(std::vector<NigateEntry>&)>& change) {
  try {
    UpdateNigateFile(path_, change);
  } catch (const std::exception& e) {
    dialogs_.Message(this, ListNotChangedMessage(path_, e));
  }
  Reload();
}

void NigateTab::ExportCsv() {
  Export(QStringLiteral("苦手な四字熟語.csv"), QStringLiteral("CSV (*.csv)"), NigateCsv(ShownEntries()));
}

void NigateTab::ExportFlashcards() {
  Export(QStringLiteral("苦手な四字熟語.tsv"), QStringLiteral("TSV (*.tsv *.txt)"),
         NigateFlashcards(ShownEntries()));
}

void NigateTab::Practise() {
  if (gameProgram.isEmpty() || !dialogs_.StartProgram(gameProgram, {QStringLiteral("--practice")}))
    dialogs_.Message(this, QStringLiteral("ゲームを起動できませんでした。ぬらりこが学習帳と同じフォルダーに"
                                          "あるか、インストールされているか確かめてください。"));
}

void NigateTab::Export(const QString& suggested, const QString& filter, const std::string& bytes) {
  const auto target = dialogs_.SaveFileName(this, suggested, filter);
  if (!target) return;
  try {
    WriteFileAtomically(target->toStdString(), bytes);
  } catch (const std::exception& e) {
    dialogs_.Message(this, ExportFailedMessage(target->toStdString(), e));
  }
}

}  // namespace nurariko
