// The real dialogs: Qt's file and folder dialogs, the face dialog, QMessageBox and the
// desktop's default action, programs started on their own.
#pragma once

#include "settings/settei_dialogs.h"

namespace nurariko {

class QtSetteiDialogs final : public SetteiDialogs {
 public:
  std::optional<QString> OpenMusicFile(QWidget* owner) override;
  std::optional<QString> ChooseFolder(QWidget* owner, const QString& prompt) override;
  std::optional<QFont> ChooseFont(QWidget* owner, const QFont& current) override;
  std::optional<ControlBindings> EditControls(QWidget* owner, const ControlBindings& current) override;
  void Message(QWidget* owner, const QString& text) override;
  bool OpenDocument(const QUrl& url) override;
  bool StartProgram(const QString& program, const QStringList& arguments) override;
};

}  // namespace nurariko
