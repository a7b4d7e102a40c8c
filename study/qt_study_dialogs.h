// The study program's dialogs as Qt shows them.
#pragma once

#include "study/study_dialogs.h"

namespace nurariko {

// Implements the StudyDialogs interface with real Qt windows, so that a tab holding a StudyDialogs
// reference can ask, report, pick files and start programs without naming a Qt dialog class. It
// keeps no state between calls.
class QtStudyDialogs : public StudyDialogs {
 public:
  bool Confirm(QWidget* owner, const QString& question) override;
  void Message(QWidget* owner, const QString& text) override;
  std::optional<QString> SaveFileName(QWidget* owner, const QString& suggested,
                                      const QString& filter) override;
  std::optional<QString> OpenFileName(QWidget* owner, const QString& filter) override;
  std::optional<ColumnChoice> ChooseColumns(QWidget* owner, const TextTable& table) override;
  bool StartProgram(const QString& program, const QStringList& arguments) override;
};

}  // namespace nurariko
