// The tab 追加問題: an editor for the player's own idioms, 追加問題.txt. Every
// row is checked by the game's own rules; saving writes the file exactly as
// the game reads it.
#pragma once

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "idioms/questions_parser.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace nurariko {

class FileFollower;
class StudyDialogs;
struct ColumnChoice;

class QuestionsTab : public QWidget {
  Q_OBJECT

 public:
  enum Column { kIdiom, kMeaning, kReading, kProblem, kColumns };
  // More groups than this and the file is not opened for editing.
  static constexpr std::size_t kMaxRows = 100000;

  QuestionsTab(std::string path, StudyDialogs& dialogs, QWidget* parent = nullptr);

  // Reads the file again when it changed on disk since it was read or saved;
  // unsaved edits are given up only when the player agrees.
  void Reload();
  bool HasUnsavedChanges() const { return dirty_; }
  // The rows as the table holds them, with the game's verdict on each.
  std::vector<QuestionGroup> Rows() const;

  void AddRow();
  void DeleteSelected();
  void MoveSelected(int by);
  void Import();
  // Writes the accepted rows; asks first when rows would be dropped. True when written.
  bool Save();

  QTableWidget* table = nullptr;
  QPushButton* addButton = nullptr;
  QPushButton* deleteButton = nullptr;
  QPushButton* upButton = nullptr;
  QPushButton* downButton = nullptr;
  QPushButton* importButton = nullptr;
  QPushButton* saveButton = nullptr;
  QLabel* status = nullptr;
  FileFollower* follower = nullptr;

 private:
  void Load(const std::optional<std::string>& bytes);
  void AppendRow(const QuestionGroup& group);
  void SetRow(int row, const QuestionGroup& group);
  void Recheck(int row);
  void SetDirty(bool dirty);
  void ShowStatus();

  std::string path_;
  StudyDialogs& dialogs_;
  std::optional<std::string> diskBytes_;  // the file as last read or written
  bool dirty_ = false;
  bool filling_ = false;  // rows are being set by the program, not edited
};

}  // namespace nurariko
