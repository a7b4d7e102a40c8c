// The list's filter 前回のゲーム: the idioms missed in the record's last
// game, whatever older games missed.
#include <QCheckBox>
#include <QLabel>
#include <QTableView>
#include <QTest>

#include "common/learning_record.h"
#include "common/nigate_list.h"
#include "study/nigate_tab.h"
#include "study/record_worker.h"
#include "tests/common/temp_folder.h"
#include "tests/settings/test_registry.h"
#include "tests/study/fake_dialogs.h"

namespace nurariko::testing {
namespace {

// This is 2026-12-19 12:00 UTC, so kT - 86400 falls on the day before, in the older game.
constexpr UnixTime kT = 1797681600;

std::vector<std::string> Idioms(const std::vector<NigateEntry>& entries) {
  std::vector<std::string> idioms;
  for (const auto& e : entries) idioms.push_back(e.idiom);
  return idioms;
}

class LastGameTest : public QObject {
  Q_OBJECT

 private slots:
  void showsOnlyTheLastGamesMisses() {
    TempFolder folder;
    FakeStudyDialogs dialogs;
    NigateTab tab(folder.Dir(), dialogs);
    QTRY_VERIFY(tab.Settled());
    tab.showAll->setChecked(true);

    // Without a record there is no last game: the filter shows nothing and says why.
    tab.lastGame->setChecked(true);
    // showAll is already checked, so it is the last game filter alone that must leave the list
    // empty.
    QVERIFY(tab.ShownEntries().empty());
    QVERIFY(tab.status->text().contains(QStringLiteral("まだ記録がありません")));

    RecordError error = RecordError::None;
    auto record = LearningRecord::Open(folder / kLearningRecordFileName, error);
    QVERIFY(record);
    const auto row = [](const char* idiom, UnixTime at, AnswerResult r, const char* game, const char* id) {
      return AnswerRow{idiom, "よみ", "いみ", at, r, AnswerMode::Game, game, id};
    };
    // Game a, a day older, has a miss that must stay hidden. Game b has a timeout, a right answer
    // and a skip; the timeout and the skip count as misses, so two idioms are expected. A failed
    // Append gives 0 here and does not match 4.
    QCOMPARE(record
                 ->Append({row("一期一会", kT - 86400, AnswerResult::Missed, "20261218T100000Z-a", "a/1"),
                           row("温故知新", kT, AnswerResult::TimedOut, "20261219T100000Z-b", "b/1"),
                           row("花鳥風月", kT + 10, AnswerResult::Right, "20261219T100000Z-b", "b/2"),
                           row("七転八起", kT + 20, AnswerResult::Skipped, "20261219T100000Z-b", "b/3")},
                          error)
                 .value_or(0),
             std::size_t(4));
    record.reset();
    tab.Reload();
    // The tab takes in the new rows while events are handled, so both checks poll instead of
    // looking once.
    QTRY_VERIFY(tab.Settled());
    QTRY_COMPARE(tab.table->model()->rowCount(), 2);
    auto shown = Idioms(tab.ShownEntries());
    // The tab's own order does not matter here; sorted by UTF-8 bytes, 七 (E4 B8 83) comes before 温
    // (E6 B8 A9).
    std::sort(shown.begin(), shown.end());
    QCOMPARE(shown, (std::vector<std::string>{"七転八起", "温故知新"}));
    tab.lastGame->setChecked(false);
    // showAll is still checked, so all four idioms return, 花鳥風月 with its right answer included.
    QCOMPARE(tab.ShownEntries().size(), std::size_t(4));
    tab.lastGame->setChecked(true);
    QCOMPARE(tab.ShownEntries().size(), std::size_t(2));
  }
};

NURARIKO_SETTINGS_TEST(LastGameTest);

}  // namespace
}  // namespace nurariko::testing

#include "last_game_test.moc"
