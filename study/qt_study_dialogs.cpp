#include "study/qt_study_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>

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
  const QString path =
      QFileDialog::getSaveFileName(owner, QString(), QDir::home().filePath(suggested), filter);
  if (path.isEmpty()) return std::nullopt;
  return path;
}

std::optional<QString> QtStudyDialogs::OpenFileName(QWidget* owner, const QString& filter) {
  const QString path = QFileDialog::getOpenFileName(owner, QString(), QDir::homePath(), filter);
  if (path.isEmpty()) return std::nullopt;
  return path;
}

std::optional<ColumnChoice> QtStudyDialogs::ChooseColumns(QWidget* owner, const TextTable& table) {
  ColumnDialog dialog(table, owner);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Choice();
}

bool QtStudyDialogs::StartProgram(const QString& program, const QStringList& arguments) {
  return QProcess::startDetached(program, arguments);
}

}  // namespace nurariko
