/*
 * Gives one column of a table the width its neighbours leave, or a minimum of so many full-width
 * characters. The constructor fits it once; viewport resizes and other columns' size changes then
 * call Fit again.
 */
#include "study/readable_column.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>

namespace nurariko {

ReadableColumn::ReadableColumn(QTableView* table, int column, int characters)
    : QObject(table), table_(table), column_(column), characters_(characters) {
  table_->viewport()->installEventFilter(this);
  connect(table_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical) {
    if (logical != column_) Fit();
  });
  Fit();
}

void ReadableColumn::Fit() {
  // Setting the mode or width below can emit sectionResized and lead back here; the flag stops
  // that recursion.
  if (fitting_) return;
  fitting_ = true;
  QHeaderView* header = table_->horizontalHeader();
  int others = 0;
  for (int i = 0; i < header->count(); ++i)
    if (i != column_ && !header->isSectionHidden(i)) others += header->sectionSize(i);
  // A full-width character: the column holds Japanese text.
  const int least = table_->fontMetrics().horizontalAdvance(QChar(0x3042)) * characters_;
  // At 14 pixels a character, 16 characters need 224; a 600-pixel viewport with 400 taken leaves
  // 200, so the column gets 224.
  if (table_->viewport()->width() - others >= least) {
    header->setSectionResizeMode(column_, QHeaderView::Stretch);
  } else {
    header->setSectionResizeMode(column_, QHeaderView::Interactive);
    header->resizeSection(column_, least);
  }
  fitting_ = false;
}

bool ReadableColumn::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) Fit();
  return QObject::eventFilter(watched, event);
}

}  // namespace nurariko
