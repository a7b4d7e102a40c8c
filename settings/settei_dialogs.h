// The dialogs and desktop actions the settings window needs, behind one small
// interface so the window's handlers can be driven by a script in tests.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

#include "common/control_bindings.h"

class QWidget;

namespace nurariko {

class SetteiDialogs {
 public:
  virtual ~SetteiDialogs() = default;

  // The music-file picker ("*.mp3", "*.mid"); the chosen file's full path, or
  // nothing when cancelled.
  virtual std::optional<QString> OpenMusicFile(QWidget* owner) = 0;
  // A folder picker showing folders only, with the prompt text; the folder's
  // full path, or nothing when cancelled.
  virtual std::optional<QString> ChooseFolder(QWidget* owner, const QString& prompt) = 0;
  // The font picker opened on `current`; the whole confirmed font, or nothing.
  virtual std::optional<QFont> ChooseFont(QWidget* owner, const QFont& current) = 0;
  // The dialog 「操作の設定」 opened on `current`; the confirmed choices, or
  // nothing when cancelled.
  virtual std::optional<ControlBindings> EditControls(QWidget* owner, const ControlBindings& current) = 0;
  // A message box with an OK button.
  virtual void Message(QWidget* owner, const QString& text) = 0;
  // Opens a document or address with the desktop's default program; false
  // when no program could be started for it.
  virtual bool OpenDocument(const QUrl& url) = 0;
  // Starts a program of the game's with the arguments, detached; false when
  // it could not be started.
  virtual bool StartProgram(const QString& program, const QStringList& arguments) = 0;
};

}  // namespace nurariko
