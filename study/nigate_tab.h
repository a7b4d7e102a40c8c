// The tab 苦手な四字熟語: the idioms the game recorded as missed, sortable and
// searchable, with removal, clearing and export.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/nigate_list.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

namespace nurariko {

class FileFollower;
class StudyDialogs;

class NigateTab : public QWidget {
  Q_OBJECT

 public:
  // Columns of the table.
  enum Column { kIdiom, kReading, kMeaning, kMissed, kRight, kLastMissed, kColumns };

  NigateTab(std::string path, StudyDialogs& dialogs, QWidget* parent = nullptr);

  // Reads the file again when it changed since the last look.
  void Reload();
  // The rows as shown: filtered by the search box, in the table's order.
  std::vector<NigateEntry> ShownEntries() const;

  void RemoveSelected();
  void ClearAll();
  void ExportCsv();
  void ExportFlashcards();

  QLineEdit* search = nullptr;
  QTableView* table = nullptr;
  QPushButton* removeButton = nullptr;
  QPushButton* clearButton = nullptr;
  QPushButton* csvButton = nullptr;
  QPushButton* flashcardButton = nullptr;
  QLabel* status = nullptr;
  FileFollower* follower = nullptr;

 private:
  void Fill();
  void Rewrite(const std::function<void(std::vector<NigateEntry>&)>& change);
  void Export(const QString& suggested, const QString& filter, const std::string& bytes);

  std::string path_;
  StudyDialogs& dialogs_;
  bool loaded_ = false;
  std::optional<std::string> lastBytes_;  // the file as last read (nothing: missing)
  std::size_t setAside_ = 0;  // lines in nigate.tsv.bad
  std::vector<NigateEntry> entries_;
  std::size_t badLines_ = 0;  // lines of the file that are no rows
  int readError_ = 0;         // why a file that is there could not be read
  QStandardItemModel* model_ = nullptr;
  QSortFilterProxyModel* proxy_ = nullptr;
};

}  // namespace nurariko
