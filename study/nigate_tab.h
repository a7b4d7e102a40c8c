// The tab 苦手な四字熟語: the idioms of the learning record that were missed
// (all of them on request) with their schedule, sortable and searchable,
// with removal, clearing, export and a practice game of the game's own. The
// record is read and changed on a thread of its own (study/record_worker.h).
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/learning_record.h"
#include "common/nigate_list.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace nurariko {

class RecordWorker;
struct RecordSnapshot;
class SearchProxy;
class StudyDialogs;

class NigateTab : public QWidget {
  Q_OBJECT

 public:
  // Columns of the table.
  enum Column { kIdiom, kReading, kMeaning, kMissed, kRight, kLastMissed, kNextReview, kRecall, kColumns };

  // `userDataDir`: the player's folder (trailing '/'), with the record, the
  // old nigate.tsv to import once, and settei.ini.
  NigateTab(const std::string& userDataDir, StudyDialogs& dialogs, QWidget* parent = nullptr);
  ~NigateTab() override;

  // Asks for the record again; what is read shows up a moment later.
  void Reload();
  // Tests: true once nothing is left to read or write.
  bool Settled() const;
  // Idioms due for review now: what a practice game asks first.
  std::size_t DueNow() const { return due_; }
  // The rows as shown: the missed ones (all with showAll), filtered by the
  // search box, in the table's order.
  std::vector<NigateEntry> ShownEntries() const;

  // Asks first; the answer that keeps the rows is the default.
  void RemoveSelected();
  void ClearAll();
  void ExportCsv();
  void ExportFlashcards();
  // Starts the game's practice game on the idioms missed.
  void Practise();

  // The game program the practice button starts; empty when none was found.
  QString gameProgram;

  QLineEdit* search = nullptr;
  QCheckBox* showAll = nullptr;
  QCheckBox* lastGame = nullptr;  // 前回のゲーム: only the idioms missed in the last game
  QTableView* table = nullptr;
  QPushButton* removeButton = nullptr;
  QPushButton* clearButton = nullptr;
  QPushButton* csvButton = nullptr;
  QPushButton* flashcardButton = nullptr;
  QPushButton* practiceButton = nullptr;
  QLabel* status = nullptr;
  RecordWorker* worker = nullptr;

 private:
  void Show(const RecordSnapshot& snapshot);
  void Fill();
  void FilterLastGame();
  void ShowStatus();
  void Export(const QString& suggested, const QString& filter, const std::string& bytes);

  StudyDialogs& dialogs_;
  std::string userDataDir_;
  bool loaded_ = false;
  std::vector<NigateEntry> entries_;
  std::vector<std::optional<UnixTime>> nextReview_;  // beside entries_
  std::vector<std::optional<double>> recall_;
  std::size_t due_ = 0, dueAsked_ = 0;  // due now; practice asks the first dueAsked_ today
  RecordError readError_ = RecordError::None;
  QStandardItemModel* model_ = nullptr;
  SearchProxy* proxy_ = nullptr;
  int sortedColumn_ = kMissed;
};

}  // namespace nurariko
