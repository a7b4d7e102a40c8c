#include "study/study_window.h"

#include <QCloseEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/nigate_list.h"
#include "common/player_files.h"
#include "study/nigate_tab.h"
#include "study/questions_tab.h"
#include "study/study_dialogs.h"

namespace nurariko {

StudyWindow::StudyWindow(const std::string& userDataDir, StudyDialogs& dialogs, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs) {
  setWindowTitle(QStringLiteral("ぬらりこ 学習帳"));
  tabs = new QTabWidget(this);
  nigate = new NigateTab(userDataDir, dialogs, tabs);
  questions = new QuestionsTab(userDataDir + kQuestionsFileName, dialogs, tabs);
  tabs->addTab(nigate, QStringLiteral("苦手な四字熟語"));
  tabs->addTab(questions, QStringLiteral("追加問題"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs);
  resize(900, 580);
}

void StudyWindow::closeEvent(QCloseEvent* event) {
  if (questions->HasUnsavedChanges() &&
      !dialogs_.Confirm(this,
                        QStringLiteral("追加問題に保存していない変更があります。保存せずに閉じますか？"))) {
    event->ignore();
    return;
  }
  event->accept();
}

}  // namespace nurariko
