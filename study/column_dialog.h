// The small dialog that asks which columns of an imported table hold the
// idiom, its meaning and its reading, with the first records as a preview.
#pragma once

#include <QDialog>

#include "study/column_guess.h"
#include "study/study_dialogs.h"

class QCheckBox;
class QComboBox;

namespace nurariko {

class ColumnDialog : public QDialog {
  Q_OBJECT

 public:
  ColumnDialog(const TextTable& table, QWidget* parent = nullptr);
  ColumnChoice Choice() const;

  QComboBox* idiomColumn = nullptr;
  QComboBox* meaningColumn = nullptr;
  QComboBox* readingColumn = nullptr;
  QCheckBox* skipFirstRow = nullptr;
};

}  // namespace nurariko
