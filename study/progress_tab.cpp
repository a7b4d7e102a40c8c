/*
 * Shows the chart under a line on today's reviews and the practice button. Each time the tab is
 * shown it calls Reload, which hands ReadProgress to the worker; the result comes back to Show,
 * which fills the label and the chart. asking_ is set for the length of that trip and cleared only
 * by Show, so one read at most is under way.
 */
#include "study/progress_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "common/learning_record.h"
#include "common/learning_schedule.h"
#include "study/progress_chart.h"
#include "study/progress_read.h"
#include "study/record_worker.h"

namespace nurariko {

ProgressTab::ProgressTab(std::string dataDir, std::string userDataDir, RecordWorker& worker,
                         std::function<void()> practise, QWidget* parent)
    : QWidget(parent), dataDir_(std::move(dataDir)), userDataDir_(std::move(userDataDir)), worker_(&worker) {
  dueLabel = new QLabel(QStringLiteral("読み込み中…"), this);
  QFont big = dueLabel->font();
  big.setPointSizeF(big.pointSizeF() * 1.3);
  big.setBold(true);
  dueLabel->setFont(big);
  practiceButton = new QPushButton(QStringLiteral("練習する"), this);
  connect(practiceButton, &QPushButton::clicked, this, [practise = std::move(practise)] { practise(); });
  // Made without a parent because setWidget below gives it to the scroll area, which then owns it.
  chart = new ProgressChart;
  auto* scroll = new QScrollArea(this);
  scroll->setWidget(chart);
  scroll->setWidgetResizable(true);
  auto* top = new QHBoxLayout;
  top->addWidget(dueLabel);
  top->addWidget(practiceButton);
  top->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(scroll);
}

void ProgressTab::showEvent(QShowEvent* event) {
  Reload();
  QWidget::showEvent(event);
}

void ProgressTab::Reload() {
  // The pointer turns null when the worker is destroyed, and the tab then keeps what it shows.
  if (!worker_ || asking_) return;
  asking_ = true;
  // The reading step carries copies of both folders and uses nothing of the tab; the widgets are
  // touched only in Show.
  worker_->Ask<ProgressRead>(
      this, [dataDir = dataDir_, userDataDir = userDataDir_] { return ReadProgress(dataDir, userDataDir); },
      [this](const ProgressRead& read) { Show(read); });
}

void ProgressTab::Show(const ProgressRead& read) {
  asking_ = false;
  if (read.error != RecordError::None) {
    dueLabel->setText(QString::fromStdString(RecordErrorMessage(read.error, kLearningRecordFileName)));
    // Figures read once stay until the record can be read again.
    if (!chartFilled_) chart->SetFigures(read.figures);
    chartFilled_ = true;
    // Another program's lock ends some time: the tab looks again while it is looked at.
    if (read.error == RecordError::Busy)
      QTimer::singleShot(kRecordLookAgainMs, this, [this] {
        // On a hidden tab the repeated looks end here; showEvent starts them again when it comes
        // back.
        if (isVisible()) Reload();
      });
    return;
  }
  chartFilled_ = true;
  dueLabel->setText(
      read.due > 0
          ? QString::fromStdString(TodaysReviewText(read.due, read.asked))
          : QStringLiteral("今日の復習はありません（答えた四字熟語は、忘れかけるころにここに数が出ます）"));
  chart->SetFigures(read.figures);
}

}  // namespace nurariko
