// The study program's window: the missed idioms and the player's own idioms,
// one tab each, both read from the player's folder.
#pragma once

#include <QWidget>
#include <string>

class QPushButton;
class QTabWidget;

namespace nurariko {

class NigateTab;
class ProgressTab;
class QuestionsTab;
class StudyDialogs;

class StudyWindow : public QWidget {
  Q_OBJECT

 public:
  // userDataDir: the player's folder with its trailing '/'.
  StudyWindow(const std::string& userDataDir, StudyDialogs& dialogs, QWidget* parent = nullptr);

  QTabWidget* tabs = nullptr;
  NigateTab* nigate = nullptr;
  QuestionsTab* questions = nullptr;
  ProgressTab* progress = nullptr;
  QPushButton* sheetButton = nullptr;  // テスト用紙を作る

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void OpenTestSheet(const std::string& userDataDir);
  StudyDialogs& dialogs_;
};

}  // namespace nurariko
