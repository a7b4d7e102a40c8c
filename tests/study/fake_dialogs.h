// Scripted answers for the study program's dialogs, with a log of questions.
#pragma once

#include <QStringList>

#include "study/study_dialogs.h"

namespace nurariko::testing {

struct FakeStudyDialogs : StudyDialogs {
  bool answer = true;                   // to every Confirm
  std::optional<QString> fileName;      // from both file pickers
  std::optional<ColumnChoice> columns;  // from ChooseColumns
  bool canStart = true;                 // from StartProgram
  QStringList asked, messages;
  QList<QStringList> started;  // program, then its arguments
  TextTable offeredTable;

  bool Confirm(QWidget*, const QString& question) override {
    asked << question;
    return answer;
  }
  void Message(QWidget*, const QString& text) override { messages << text; }
  std::optional<QString> SaveFileName(QWidget*, const QString&, const QString&) override { return fileName; }
  std::optional<QString> OpenFileName(QWidget*, const QString&) override { return fileName; }
  std::optional<ColumnChoice> ChooseColumns(QWidget*, const TextTable& table) override {
    offeredTable = table;
    return columns;
  }
  bool StartProgram(const QString& program, const QStringList& arguments) override {
    started << (QStringList{program} + arguments);
    return canStart;
  }
};

}  // namespace nurariko::testing
