// The meaning column of the study book's tables: the room the other columns
// leave, never less than a readable width, at any scale of the font.
#include "study/readable_column.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QTest>

#include "tests/settings/test_registry.h"

namespace nurariko::testing {
namespace {

class ReadableColumnTest : public QObject {
  Q_OBJECT

 private slots:
  void meaningKeepsItsWidthWhenTheOtherColumnsCrowdIt() {
    for (const int pointSize : {10, 20}) {  // 20: a desktop scaled twice
      QTableWidget table(1, 4);
      QFont font = table.font();
      font.setPointSize(pointSize);
      table.setFont(font);
      table.setHorizontalHeaderLabels({QStringLiteral("四字熟語"), QStringLiteral("意味"),
                                       QStringLiteral("最後に間違えた日時"), QStringLiteral("間違えた回数")});
      for (int column : {0, 2, 3})
        table.horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
      ReadableColumn fit(&table, 1, kMeaningReadable);
      const int least = table.fontMetrics().horizontalAdvance(QChar(0x3042)) * kMeaningReadable;

      table.resize(least / 2, 300);  // narrower than the meaning alone
      table.show();
      QVERIFY(QTest::qWaitForWindowExposed(&table));
      QTRY_VERIFY(table.columnWidth(1) >= least);

      table.resize(least * 4, 300);  // room to spare: the meaning takes it
      QTRY_COMPARE(table.horizontalHeader()->length(), table.viewport()->width());
      QVERIFY(table.columnWidth(1) > least);
    }
  }
};

NURARIKO_SETTINGS_TEST(ReadableColumnTest);

}  // namespace
}  // namespace nurariko::testing

#include "readable_column_test.moc"
