// The dialogs the study program needs, behind one small interface so the
// tabs can be driven by a script in tests.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "study/delimited_text.h"

class QWidget;

namespace nurariko {

// Which columns of an imported table hold what (0-based).
struct ColumnChoice {
  int idiom = 0, meaning = 1, reading = 2;
  bool skipFirstRow = false;  // the first record names the columns
};

class StudyDialogs {
 public:
  virtual ~StudyDialogs() = default;
  // A question with Yes and No, No the default; true for Yes.
  virtual bool Confirm(QWidget* owner, const QString& question) = 0;
  virtual void Message(QWidget* owner, const QString& text) = 0;
  // The path to write to, or nothing when cancelled.
  virtual std::optional<QString> SaveFileName(QWidget* owner, const QString& suggested,
                                              const QString& filter) = 0;
  // The file to read, or nothing when cancelled.
  virtual std::optional<QString> OpenFileName(QWidget* owner, const QString& filter) = 0;
  // The columns to take from `table` (shown in part as a preview), or nothing.
  virtual std::optional<ColumnChoice> ChooseColumns(QWidget* owner, const TextTable& table) = 0;
  // Starts the program with the arguments, detached; false when it could not start.
  virtual bool StartProgram(const QString& program, const QStringList& arguments) = 0;
};

}  // namespace nurariko
