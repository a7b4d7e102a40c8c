// Keeps the long text column of a table readable at any scale: it takes the
// room the other columns leave, but never less than a given number of
// characters; past that the table scrolls sideways instead.
#pragma once

#include <QObject>

class QTableView;

namespace nurariko {

// The least a meaning column shows before the table scrolls sideways.
inline constexpr int kMeaningReadable = 16;

class ReadableColumn : public QObject {
 public:
  ReadableColumn(QTableView* table, int column, int characters);
  // The column's width for the table as it is now; also after every resize
  // of the table or of another column.
  void Fit();
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTableView* table_;
  int column_;
  int characters_;
  bool fitting_ = false;
};

}  // namespace nurariko
