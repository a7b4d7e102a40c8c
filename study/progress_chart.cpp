/*
 * Paints the learning figures as one tall widget: a bar for each source, the calendar of days, the
 * weekly percentages and the curve of idioms learnt. SetFigures stores a new set and asks for
 * layout and repaint; paintEvent then draws from top to bottom, with y carrying the position from
 * one section to the next. CalendarCell serves both the painting and the tooltip, so the two agree
 * on where a day lies. sizeHint adds up the same distances and must follow when a section changes
 * its height.
 */
#include "study/progress_chart.h"

#include <QDateTime>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

namespace nurariko {
namespace {

constexpr int kMargin = 16;
constexpr int kLabelWidth = 110;
constexpr int kBarWidth = 300;
constexpr int kBarHeight = 18;
constexpr int kRowHeight = 26;
constexpr int kCell = 15;  // a calendar day, gap included
constexpr int kChartHeight = 110;
// The horizontal step of one week in the calendar, the percentages and the curve alike, so that a
// week stands in the same column in all three.
constexpr int kWeekWidth = 26;

const QColor kInk(0x20, 0x20, 0x20);
const QColor kLearnt(0x1f, 0x6f, 0x3f);
const QColor kAsked(0x7f, 0xb8, 0x8f);
const QColor kRule(0xb0, 0xb0, 0xb0);

QString Day(UnixTime t) { return QDateTime::fromSecsSinceEpoch(t).toString(QStringLiteral("yyyy年M月d日")); }

// Shades by how many answers a day had; the tooltip gives the count itself.
QColor DayShade(int answers) {
  // Each bound is exclusive: 9 answers still get the palest green, 10 get the next one, and 60 or
  // more the darkest.
  if (answers == 0) return QColor(0xee, 0xee, 0xee);
  if (answers < 10) return QColor(0xc6, 0xe4, 0xc6);
  if (answers < 30) return QColor(0x7f, 0xc0, 0x7f);
  if (answers < 60) return QColor(0x3a, 0x8f, 0x4a);
  return QColor(0x14, 0x5a, 0x28);
}

// Leaves 24 pixels under the margin for the first heading, whose baseline lies 8 pixels above this
// height.
int SourcesTop() { return kMargin + 24; }

}  // namespace

ProgressChart::ProgressChart(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

void ProgressChart::SetFigures(ProgressFigures figures) {
  figures_ = std::move(figures);
  // The number of sources changes sizeHint, so the layout has to ask for it again; update alone
  // would only repaint.
  updateGeometry();
  update();
}

QSize ProgressChart::sizeHint() const {
  const int sources = int(figures_.sources.size());
  // With five sources the height is 40 + 130 + 40 + 105 + 60 + 340 = 715 pixels, while the lowest
  // base line painted lies at 671.
  return QSize(2 * kMargin + kWeekWidth * kCalendarWeeks + 260,
               SourcesTop() + sources * kRowHeight + 40 + 7 * kCell + 60 + 2 * (kChartHeight + 60));
}

QRect ProgressChart::CalendarCell(int day) const {
  const int top = SourcesTop() + int(figures_.sources.size()) * kRowHeight + 40 + 24;
  // Days run down a column and then on to the next one: day 181, the last of 182, is column 25,
  // row 6. The 2 pixels taken off are the gap between cells.
  return QRect(kMargin + (day / 7) * kWeekWidth, top + (day % 7) * kCell, kCell - 2, kCell - 2);
}

QString ProgressChart::CalendarTip(QPoint at) const {
  // A point in the gap between two cells matches none of them. Before any figures are set the list
  // is empty, and so is the tip.
  for (std::size_t d = 0; d < figures_.days.size(); ++d)
    if (CalendarCell(int(d)).contains(at))
      return QStringLiteral("%1　答え%2回").arg(Day(figures_.days[d].start)).arg(figures_.days[d].answers);
  return {};
}

bool ProgressChart::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QString tip = CalendarTip(help->pos());
    if (tip.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), tip, this);
    // The event ends here with or without a tip, so QWidget's own tooltip handling is not reached.
    return true;
  }
  return QWidget::event(event);
}

void ProgressChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().base());
  p.setPen(kInk);
  QFont bold = font();
  bold.setBold(true);
  const auto heading = [&](int y, const QString& text) {
    p.setFont(bold);
    p.drawText(kMargin, y, text);
    // The painter keeps the font set last, and the sections write their labels right after the
    // heading.
    p.setFont(font());
  };

  // Sources: learnt solid, asked hatched, never asked empty; the numbers beside.
  int y = SourcesTop();
  heading(y - 8, QStringLiteral("出題元ごとの進み具合"));
  for (const auto& s : figures_.sources) {
    p.drawText(QRect(kMargin, y, kLabelWidth, kBarHeight), Qt::AlignVCenter, QString::fromStdString(s.label));
    const QRect bar(kMargin + kLabelWidth, y, kBarWidth, kBarHeight);
    // A source without idioms gives 0 instead of a division by zero. Otherwise whole pixels,
    // rounded down: 85 of 170 is 300 * 85 / 170 = 150.
    const auto part = [&](int n) { return s.total ? kBarWidth * n / s.total : 0; };
    p.fillRect(QRect(bar.left(), bar.top(), part(s.learnt), kBarHeight), kLearnt);
    // The asked idioms include the learnt ones, so the hatched part is the difference and starts
    // where the solid part ends.
    p.fillRect(QRect(bar.left() + part(s.learnt), bar.top(), part(s.asked - s.learnt), kBarHeight),
               QBrush(kAsked, Qt::BDiagPattern));
    p.setPen(kRule);
    // With a pen one pixel wide drawRect covers one pixel more than the rectangle each way; the -1
    // keeps the frame within the bar.
    p.drawRect(bar.adjusted(0, 0, -1, -1));
    p.setPen(kInk);
    p.drawText(QRect(bar.right() + 10, y, 600, kBarHeight), Qt::AlignVCenter,
               s.total == 0
                   ? QStringLiteral("まだありません（追加問題のタブで四字熟語を足すと、ここに数が出ます）")
                   : QStringLiteral("覚えた%1・出題済み%2・未出題%3・今日の復習%4（全%5語）")
                         .arg(s.learnt)
                         .arg(s.asked)
                         .arg(s.neverAsked)
                         .arg(s.due)
                         .arg(s.total));
    y += kRowHeight;
  }

  // The calendar: one column a week, the last one ending today.
  y += 40;
  heading(y, QStringLiteral("この26週間に答えた数（1マス1日、濃いほど多く答えた日）"));
  if (figures_.answers == 0) {
    p.drawText(
        QRect(kMargin, y + 10, 800, 60), Qt::AlignLeft | Qt::TextWordWrap,
        QStringLiteral("まだ答えの記録がありません。ゲームか練習で答えると、ここに日ごとの答えの数が並び、"
                       "下に週ごとの正答率と覚えた四字熟語の数が描かれます。"));
    // The code below indexes days and weeks without a check. Both are empty until figures have
    // been set, and answers is 0 then too, so this return covers that case as well.
    return;
  }
  for (std::size_t d = 0; d < figures_.days.size(); ++d)
    p.fillRect(CalendarCell(int(d)), DayShade(figures_.days[d].answers));
  const QRect last = CalendarCell(int(figures_.days.size()) - 1);
  p.drawText(last.right() + 8, last.bottom(), QStringLiteral("← 今日"));
  const QRect first = CalendarCell(0);
  p.drawText(first.left(), first.top() + 7 * kCell + 14,
             QStringLiteral("%1から　全部で%2回答えました")
                 .arg(Day(figures_.days.front().start))
                 .arg(figures_.answers));

  // Right answers per week, the share written over each bar.
  y = first.top() + 7 * kCell + 40;
  heading(y, QStringLiteral("週ごとの正答率"));
  const int base = y + 16 + kChartHeight;
  p.setPen(kRule);
  p.drawLine(kMargin, base, kMargin + kWeekWidth * kCalendarWeeks, base);
  p.setPen(kInk);
  QFont small = font();
  small.setPointSizeF(font().pointSizeF() * 0.8);
  p.setFont(small);
  for (int w = 0; w < kCalendarWeeks; ++w) {
    const auto& week = figures_.weeks[std::size_t(w)];
    const int x = kMargin + w * kWeekWidth;
    // The dash tells a week without answers from one with 0 percent right, and the division below
    // needs a count above zero.
    if (week.answers == 0) {
      p.drawText(QRect(x, base - 16, kWeekWidth - 4, 14), Qt::AlignHCenter, QStringLiteral("–"));
      continue;
    }
    // Both steps round down: 2 right of 3 is 66 percent, and the bar is 110 * 66 / 100 = 72 pixels
    // high.
    const int percent = 100 * week.right / week.answers;
    const int h = kChartHeight * percent / 100;
    p.fillRect(QRect(x + 2, base - h, kWeekWidth - 6, h), kAsked);
    p.drawText(QRect(x - 2, base - h - 14, kWeekWidth, 14), Qt::AlignHCenter, QString::number(percent));
  }
  p.drawText(kMargin + kWeekWidth * kCalendarWeeks + 6, base, QStringLiteral("% 　右端が今週"));

  // Idioms learnt as each week ended.
  p.setFont(font());
  y = base + 40;
  heading(y, QStringLiteral("覚えた四字熟語の数（各週の終わり）"));
  const int lineBase = y + 16 + kChartHeight;
  // Starts at 1 so that the division below holds while nothing is learnt; the curve then runs
  // along the base line. Otherwise the best week reaches the full height.
  int most = 1;
  for (const auto& week : figures_.weeks) most = std::max(most, week.learnt);
  p.setPen(kRule);
  p.drawLine(kMargin, lineBase, kMargin + kWeekWidth * kCalendarWeeks, lineBase);
  QPolygon line;
  for (int w = 0; w < kCalendarWeeks; ++w)
    line << QPoint(kMargin + w * kWeekWidth + kWeekWidth / 2,
                   lineBase - kChartHeight * figures_.weeks[std::size_t(w)].learnt / most);
  p.setPen(QPen(kLearnt, 2));
  p.drawPolyline(line);
  p.setPen(kInk);
  p.setFont(small);
  // No count is -1, so the first week gets its number even when that is 0. Counts of 0, 0, 3, 3, 2
  // are labelled 0, 3 and 2.
  int shown = -1;
  for (int w = 0; w < kCalendarWeeks; ++w) {
    const int n = figures_.weeks[std::size_t(w)].learnt;
    // A number wherever the count changes, so the curve reads without its colour.
    if (n == shown) continue;
    shown = n;
    p.drawText(QRect(line[w].x() - 14, line[w].y() - 16, 28, 14), Qt::AlignHCenter, QString::number(n));
  }
  p.drawText(kMargin + kWeekWidth * kCalendarWeeks + 6, lineBase, QStringLiteral("語"));
}

}  // namespace nurariko
