/*
 * Puts the study program's questions to the player in Qt windows and starts other programs.
 * Confirm and ChooseColumns return once the player has answered, with a refusal as false or as an
 * empty optional that the caller has to check.
 */
#include "study/qt_study_dialogs.h"

#include <QDir>
#include <QMessageBox>
#include <QProcess>

#include "desktop/file_dialog.h"
#include "study/column_dialog.h"

namespace nurariko {

bool QtStudyDialogs::Confirm(QWidget* owner, const QString& question) {
  // Enter on a box read in haste keeps things as they are.
  return QMessageBox::question(owner, QStringLiteral("ぬらりこ 学習帳"), question,
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void QtStudyDialogs::Message(QWidget* owner, const QString& text) {
  QMessageBox::information(owner, QStringLiteral("ぬらりこ 学習帳"), text);
}

std::optional<QString> QtStudyDialogs::SaveFileName(QWidget* owner, const QString& suggested,
                                                    const QString& filter) {
  // The suggested name is placed in the home folder; filePath would return an absolute path
  // unchanged.
  return AskFileToSave(owner, QString(), QDir::home().filePath(suggested), filter);
}

std::optional<QString> QtStudyDialogs::OpenFileName(QWidget* owner, const QString& filter) {
  return AskFileToOpen(owner, QString(), QDir::homePath(), filter);
}

std::optional<ColumnChoice> QtStudyDialogs::ChooseColumns(QWidget* owner, const TextTable& table) {
  ColumnDialog dialog(table, owner);
  // Closing the window in another way than accepting it gives no columns.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Choice();
}

bool QtStudyDialogs::StartProgram(const QString& program, const QStringList& arguments) {
  // The program runs on after the study program ends. True says only that it was started, not how
  // it fared.
  return QProcess::startDetached(program, arguments);
}

}  // namespace nurariko
