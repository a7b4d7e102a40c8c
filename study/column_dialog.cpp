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

std::size_t ColumnCount(const TextTable& table) {
  std::size_t columns = 0;
  for (const auto& record : table) columns = std::max(columns, record.size());
  return columns;
}

int NamedColumn(const std::vector<std::string>& header, const char* name) {
  for (std::size_t i = 0; i < header.size(); ++i)
    if (header[i].find(name) != std::string::npos) return int(i);
  return -1;
}

}  // namespace

ColumnChoice GuessColumns(const TextTable& table) {
  ColumnChoice choice;
  if (table.empty()) return choice;
  const int idiom = NamedColumn(table[0], "熟語"), meaning = NamedColumn(table[0], "意味"),
            reading = NamedColumn(table[0], "読み");
  if (idiom >= 0 && meaning >= 0 && reading >= 0) return ColumnChoice{idiom, meaning, reading, true};
  const int last = std::max(0, int(ColumnCount(table)) - 1);
  return ColumnChoice{0, std::min(1, last), std::min(2, last), false};
}

ColumnDialog::ColumnDialog(const TextTable& table, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("取り込む列を選ぶ"));
  const int columns = int(ColumnCount(table));
  auto* preview = new QTableWidget(std::min<int>(kPreviewRecords, int(table.size())), columns, this);
  for (int r = 0; r < preview->rowCount(); ++r)
    for (std::size_t c = 0; c < table[std::size_t(r)].size(); ++c)
      preview->setItem(r, int(c), new QTableWidgetItem(QString::fromStdString(table[std::size_t(r)][c])));
  preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
  QStringList names;
  for (int c = 0; c < columns; ++c) names << QStringLiteral("%1 列目").arg(c + 1);
  preview->setHorizontalHeaderLabels(names);

  const ColumnChoice guess = GuessColumns(table);
  const auto combo = [&](int selected) {
    auto* box = new QComboBox(this);
    box->addItems(names);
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

ColumnChoice ColumnDialog::Choice() const {
  return ColumnChoice{idiomColumn->currentIndex(), meaningColumn->currentIndex(),
                      readingColumn->currentIndex(), skipFirstRow->isChecked()};
}

}  // namespace nurariko
