#include "study/progress_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/encoding.h"
#include "common/files.h"
#include "common/learning_clock.h"
#include "common/learning_record.h"
#include "common/learning_schedule.h"
#include "study/progress_chart.h"
#include "study/sheet_sources.h"

namespace nurariko {
namespace {

IdiomSource Source(const char* label, const std::vector<Idiom>& idioms) {
  IdiomSource s{label, {}};
  for (const auto& i : idioms) s.idioms.push_back(Utf16ToUtf8(i.Jukugo));
  return s;
}

}  // namespace

ProgressTab::ProgressTab(std::string dataDir, std::string userDataDir, std::function<void()> practise,
                         QWidget* parent)
    : QWidget(parent), dataDir_(std::move(dataDir)), userDataDir_(std::move(userDataDir)) {
  dueLabel = new QLabel(this);
  QFont big = dueLabel->font();
  big.setPointSizeF(big.pointSizeF() * 1.3);
  big.setBold(true);
  dueLabel->setFont(big);
  practiceButton = new QPushButton(QStringLiteral("練習する"), this);
  connect(practiceButton, &QPushButton::clicked, this, [practise = std::move(practise)] { practise(); });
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
  std::vector<IdiomSource> sources = {
      Source("ゲームの170語", SourceIdioms(SheetSource::Builtin, dataDir_, userDataDir_)),
      Source("初級", SourceIdioms(SheetSource::Shokyu, dataDir_, userDataDir_)),
      Source("中級", SourceIdioms(SheetSource::Chukyu, dataDir_, userDataDir_)),
      Source("上級", SourceIdioms(SheetSource::Jokyu, dataDir_, userDataDir_)),
      Source("追加問題", OwnIdioms(userDataDir_)),
  };
  RecordError error = RecordError::None;
  std::vector<IdiomRecord> idioms;
  std::vector<AnswerRow> answers;
  if (auto record = LearningRecord::Open(userDataDir_ + kLearningRecordFileName, error, true)) {
    idioms = record->Idioms(error);
    answers = record->Answers(AnswerQuery{}, error);
  }
  const auto settings = ReadLearningSettings(SettingsFilePath(userDataDir_));
  // One moment for the chart and the label, so that both count the same due idioms.
  const UnixTime now = UnixNow();
  auto figures = ComputeProgress(sources, idioms, answers, now, settings.targetRetention, StartOfLocalDay);
  const TodaysReviews reviews = PlanReviews(idioms, now, settings);
  dueLabel->setText(
      !reviews.due.empty()
          ? QString::fromStdString(TodaysReviewText(reviews.due.size(), reviews.asked))
          : QStringLiteral("今日の復習はありません（答えた四字熟語は、忘れかけるころにここに数が出ます）"));
  chart->SetFigures(std::move(figures));
}

}  // namespace nurariko
