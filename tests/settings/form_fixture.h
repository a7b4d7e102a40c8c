// A settings window over a scripted set of dialogs and a throw-away program
// folder (app/ with app/data/ as the player's data folder).
#pragma once

#include <QFont>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "settings/settei_dialogs.h"
#include "settings/settei_form.h"

namespace nurariko::testing {

// Answers each dialog from its queue (an empty queue cancels) and records
// what the window asked for.
struct ScriptedDialogs : SetteiDialogs {
  std::deque<std::optional<QString>> musicFiles;
  std::deque<std::optional<QString>> folders;
  std::deque<std::optional<QFont>> fonts;
  std::deque<std::optional<ControlBindings>> controls;  // answers of 「操作の設定」
  std::function<void()> whileChoosingFolder;            // runs while the folder dialog is "open"
  bool desktopCanOpen = true;                           // whether the desktop has a program for documents

  int musicFileCalls = 0;
  QStringList folderPrompts;
  QList<QFont> fontsOffered;
  std::vector<ControlBindings> controlsOffered;
  QStringList messages;
  QList<QUrl> opened;
  QList<QStringList> started;  // program, then its arguments
  bool canStart = true;

  std::optional<QString> OpenMusicFile(QWidget*) override {
    ++musicFileCalls;
    return Next(musicFiles);
  }
  std::optional<QString> ChooseFolder(QWidget*, const QString& prompt) override {
    folderPrompts.append(prompt);
    if (whileChoosingFolder) whileChoosingFolder();
    return Next(folders);
  }
  std::optional<QFont> ChooseFont(QWidget*, const QFont& current) override {
    fontsOffered.append(current);
    return Next(fonts);
  }
  std::optional<ControlBindings> EditControls(QWidget*, const ControlBindings& current) override {
    controlsOffered.push_back(current);
    return Next(controls);
  }
  void Message(QWidget*, const QString& text) override { messages.append(text); }
  bool OpenDocument(const QUrl& url) override {
    opened.append(url);
    return desktopCanOpen;
  }
  bool StartProgram(const QString& program, const QStringList& arguments) override {
    started.append(QStringList{program} + arguments);
    return canStart;
  }

 private:
  // The answer leaves the queue as a plain value: copying the optional itself
  // makes GCC's optimiser see a QString that is never set.
  template <typename T>
  static std::optional<T> Next(std::deque<std::optional<T>>& queue) {
    if (queue.empty()) return std::nullopt;
    if (!queue.front()) {
      queue.pop_front();
      return std::nullopt;
    }
    T answer = std::move(*queue.front());
    queue.pop_front();
    return answer;
  }
};

class FormFixture {
 public:
  FormFixture();

  std::string AppDir() const;
  std::string DataDir() const;  // the player's data folder, trailing '/'
  std::string SetteiPath() const { return DataDir() + "settei.ini"; }
  QString Path(const QString& relative) const { return dir_.filePath(relative); }

  void WriteSettei(const std::string& bytes) const;
  std::optional<std::string> ReadSettei() const;  // the bytes; "\r\n" made "\n"
  // Makes the files (and their folders) under the temporary folder.
  void MakeFiles(const QStringList& relativePaths) const;

  // A window over DataDir(), or over another data folder when given.
  std::unique_ptr<SetteiForm> Open(std::optional<std::string> dataDir = std::nullopt);
  // Lets the first 500 ms pass, after which choices react.
  static void PassInertTime(SetteiForm& form);

  ScriptedDialogs dialogs;

 private:
  QTemporaryDir dir_;
};

}  // namespace nurariko::testing
