// The tab 追加問題: an editor for the player's own idioms, 追加問題.txt. Every
// row is checked by the game's own rules; saving writes the file exactly as
// the game reads it, rows the game cannot read yet kept where it skips them.
// Rows the game takes but a player may not mean (an idiom
// built in or twice in the file, a meaning longer than the game's three hint
// lines) carry a warning and are saved all the same.
#pragma once

#include <QFutureWatcher>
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
  // In the order of the list of missed idioms.
  enum Column { kIdiom, kReading, kMeaning, kProblem, kColumns };
  // More groups than this and the file is not opened for editing.
  static constexpr std::size_t kMaxRows = 100000;

  QuestionsTab(std::string path, StudyDialogs& dialogs, QWidget* parent = nullptr);

  // Reads the file again when it changed on disk since it was read or saved;
  // unsaved edits are given up only when the player agrees. The reading (up
  // to 16 MiB) is done beside the window, which takes the result when it comes.
  void Reload();
  // True from Reload until the window has taken what was read.
  bool Rereading() const { return rereading_; }
  bool HasUnsavedChanges() const { return dirty_; }
  // The rows as the table holds them, with the game's verdict on each.
  std::vector<QuestionGroup> Rows() const;

  void AddRow();
  // Asks first; the answer that keeps the rows is the default.
  void DeleteSelected();
  void MoveSelected(int by);
  void Import();
  // Writes every row but those left blank, unfinished ones where the game
  // skips them. True when written.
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
  struct DiskRead {
    std::optional<std::string> bytes;
    int error = 0;  // why a file that is there could not be read
  };
  static DiskRead ReadDisk(const std::string& path);
  // The file's bytes; sets readError_ when a file is there but cannot be read.
  std::optional<std::string> ReadFile();
  void TakeReread(DiskRead read);
  void Load(const std::optional<std::string>& bytes);
  void AppendRow(const QuestionGroup& group);
  void SetRow(int row, const QuestionGroup& group);
  void Recheck(int row);
  // The warnings of every row, after any change of the rows.
  void ShowWarnings();
  void FitColumns();
  void SetDirty(bool dirty);
  void ShowStatus();

  std::string path_;
  StudyDialogs& dialogs_;
  std::optional<std::string> diskBytes_;  // the file as last read or written
  int readError_ = 0;                     // why a file that is there could not be read
  bool dirty_ = false;
  bool filling_ = false;  // rows are being set by the program, not edited
  QFutureWatcher<DiskRead>* reader_ = nullptr;
  bool readAgain_ = false;  // the file changed again during a reading
  bool rereading_ = false;
  bool staleRead_ = false;  // the reading under way began before this tab saved
};

}  // namespace nurariko
