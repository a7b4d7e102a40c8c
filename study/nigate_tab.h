// The tab 苦手な四字熟語: the idioms the game recorded as missed (all it
// recorded on request), sortable and searchable, with removal, clearing,
// export and a practice game of the game's own.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/nigate_list.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace nurariko {

class FileFollower;
class SearchProxy;
class StudyDialogs;

class NigateTab : public QWidget {
  Q_OBJECT

 public:
  // Columns of the table.
  enum Column { kIdiom, kReading, kMeaning, kMissed, kRight, kLastMissed, kColumns };

  NigateTab(std::string path, StudyDialogs& dialogs, QWidget* parent = nullptr);

  // Reads the file again when it changed since the last look.
  void Reload();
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
  FileFollower* follower = nullptr;

 private:
  void Fill();
  void FilterLastGame();
  void ShowStatus();
  void Rewrite(const std::function<void(std::vector<NigateEntry>&)>& change);
  void Export(const QString& suggested, const QString& filter, const std::string& bytes);

  std::string path_;
  StudyDialogs& dialogs_;
  bool loaded_ = false;
  std::optional<std::string> lastBytes_;  // the file as last read (nothing: missing)
  std::size_t setAside_ = 0;              // lines in nigate.tsv.bad
  std::vector<NigateEntry> entries_;
  std::size_t badLines_ = 0;  // lines of the file that are no rows
  int readError_ = 0;         // why a file that is there could not be read
  QStandardItemModel* model_ = nullptr;
  SearchProxy* proxy_ = nullptr;
};

}  // namespace nurariko
