/*
 * Builds the study book's window, three tabs with the test sheet button below them, and guards its
 * closing. The missed idioms' tab is made first because its worker is lent to the progress tab and
 * to the test sheet dialog, so that they share one reader of the record.
 */
#include "study/study_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/encoding.h"
#include "common/files.h"
#include "common/nigate_list.h"
#include "common/player_files.h"
#include "common/shipped_files.h"
#include "study/nigate_tab.h"
#include "study/progress_tab.h"
#include "study/questions_tab.h"
#include "study/study_dialogs.h"
#include "study/test_sheet_dialog.h"

namespace nurariko {

StudyWindow::StudyWindow(const std::string& userDataDir, StudyDialogs& dialogs, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs) {
  setWindowTitle(QStringLiteral("ぬらりこ 学習帳"));
  tabs = new QTabWidget(this);
  nigate = new NigateTab(userDataDir, dialogs, tabs);
  questions = new QuestionsTab(userDataDir + kQuestionsFileName, dialogs, tabs);
  tabs->addTab(nigate, QStringLiteral("苦手な四字熟語"));
  tabs->addTab(questions, QStringLiteral("追加問題"));
  // One reader of the record for the whole book: its reads and writes take turns.
  progress = new ProgressTab(
      ShippedDataDir(AppDir()), userDataDir, *nigate->worker, [this] { nigate->Practise(); }, tabs);
  tabs->addTab(progress, QStringLiteral("学習の記録"));
  sheetButton = new QPushButton(QStringLiteral("テスト用紙を作る…"), this);
  // The folder is captured by copy: the parameter is a reference that may be gone by the time the
  // button is clicked.
  connect(sheetButton, &QPushButton::clicked, this, [this, userDataDir] { OpenTestSheet(userDataDir); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(sheetButton);
  layout->addLayout(row);
  resize(900, 580);
}

void StudyWindow::OpenTestSheet(const std::string& userDataDir) {
  // Handed over as a function, not a list, so the dialog gets the entries as they stand each time
  // it asks.
  const auto shown = [this] {
    std::vector<Idiom> idioms;
    for (const auto& e : nigate->ShownEntries())
      idioms.push_back(Idiom{Utf8ToUtf16(e.idiom), Utf8ToUtf16(e.reading), Utf8ToUtf16(e.meaning)});
    return idioms;
  };
  TestSheetDialog dialog(ShippedDataDir(AppDir()), userDataDir, shown, *nigate->worker, dialogs_, this);
  dialog.exec();
}

void StudyWindow::closeEvent(QCloseEvent* event) {
  // The question comes up only when there is something to lose. Answering No ignores the event,
  // which keeps the window open.
  if (questions->HasUnsavedChanges() &&
      !dialogs_.Confirm(this,
                        QStringLiteral("追加問題に保存していない変更があります。保存せずに閉じますか？"))) {
    event->ignore();
    return;
  }
  event->accept();
}

}  // namespace nurariko
