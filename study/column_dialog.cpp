/*
 * Shows the first records of a table and lets the user say which column plays which role. The
 * constructor fills the preview and presets the boxes from GuessColumns, and the table is not kept
 * after that. Choice reads the widgets as they stand, so it can be called once the dialog has been
 * accepted, while it still exists.
 */
#include "study/column_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace nurariko {
namespace {

constexpr int kPreviewRecords = 6;

}  // namespace

ColumnDialog::ColumnDialog(const TextTable& table, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("取り込む列を選ぶ"));
  // The widest record sets the count; shorter records leave their last cells empty.
  const int columns = int(ColumnCount(table));
  auto* preview = new QTableWidget(std::min<int>(kPreviewRecords, int(table.size())), columns, this);
  for (int r = 0; r < preview->rowCount(); ++r)
    for (std::size_t c = 0; c < table[std::size_t(r)].size(); ++c)
      preview->setItem(r, int(c), new QTableWidgetItem(QString::fromStdString(table[std::size_t(r)][c])));
  preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
  QStringList names;
  for (int c = 0; c < columns; ++c) names << QStringLiteral("%1列目").arg(c + 1);
  preview->setHorizontalHeaderLabels(names);
  // Wide enough to read every column's words, not only their first letters;
  // a long meaning wraps instead of widening the dialog past the screen.
  preview->setWordWrap(true);
  preview->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  preview->resizeColumnsToContents();
  // Caps a column at 16 full-width characters. The preview asks for at most 48, three such
  // columns, and scrolls beyond that.
  const int widest = fontMetrics().horizontalAdvance(QStringLiteral("あ")) * 16;
  int wanted = preview->verticalHeader()->width() + 4;
  for (int c = 0; c < columns; ++c) {
    preview->setColumnWidth(c, std::min(preview->columnWidth(c), widest));
    wanted += preview->columnWidth(c);
  }
  // Must follow the width cap, since row heights depend on where the text wraps.
  preview->resizeRowsToContents();
  preview->setMinimumWidth(std::min(wanted, fontMetrics().horizontalAdvance(QStringLiteral("あ")) * 48));

  const ColumnChoice guess = GuessColumns(table);
  const auto combo = [&](int selected) {
    auto* box = new QComboBox(this);
    box->addItems(names);
    // Names were added in column order, so the box index is the column number. With no columns the
    // index stays -1.
    box->setCurrentIndex(selected);
    return box;
  };
  idiomColumn = combo(guess.idiom);
  meaningColumn = combo(guess.meaning);
  readingColumn = combo(guess.reading);
  skipFirstRow = new QCheckBox(QStringLiteral("1行目は見出しなので取り込まない"), this);
  skipFirstRow->setChecked(guess.skipFirstRow);

  auto* form = new QFormLayout;
  // In the order of the editor's columns.
  form->addRow(QStringLiteral("四字熟語の列"), idiomColumn);
  form->addRow(QStringLiteral("読みの列"), readingColumn);
  form->addRow(QStringLiteral("意味の列"), meaningColumn);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(preview, 1);
  layout->addLayout(form);
  layout->addWidget(skipFirstRow);
  layout->addWidget(buttons);
}

// Two roles may share a column: a table of two columns starts as idiom 0, meaning 1, reading 1.
// The fields go idiom, meaning, reading, unlike the rows on the form.
ColumnChoice ColumnDialog::Choice() const {
  return ColumnChoice{idiomColumn->currentIndex(), meaningColumn->currentIndex(),
                      readingColumn->currentIndex(), skipFirstRow->isChecked()};
}

}  // namespace nurariko
