// The drawing of 学習の記録: bars per source with their numbers, the
// calendar of answers per day, right answers and idioms learnt per week.
// Every figure is written as a number too, so nothing depends on colour.
#pragma once

#include <QWidget>

#include "study/progress_figures.h"

namespace nurariko {

class ProgressChart : public QWidget {
  Q_OBJECT

 public:
  explicit ProgressChart(QWidget* parent = nullptr);
  void SetFigures(ProgressFigures figures);
  const ProgressFigures& Figures() const { return figures_; }
  QSize sizeHint() const override;
  // The tooltip of the calendar cell under a point, empty elsewhere.
  QString CalendarTip(QPoint at) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  QRect CalendarCell(int day) const;
  ProgressFigures figures_;
};

}  // namespace nurariko
