// The figures of 学習の記録 from a small record written through the record's
// own code: counts per source, what is due, the calendar's days and weeks.
#include "study/progress_figures.h"

#include <QTest>
#include <filesystem>

#include "tests/common/temp_folder.h"
#include "tests/settings/test_registry.h"

namespace nurariko::testing {
namespace {

constexpr UnixTime kNow = 1797681600;  // 2026-12-19 12:00 UTC
constexpr UnixTime kHour = 3600, kDay = 86400;

UnixTime UtcMidnight(UnixTime t) { return t - t % kDay; }

class ProgressFiguresTest : public QObject {
  Q_OBJECT

 private slots:
  void figuresComeFromTheRecord() {
    const auto dir = MakeUniqueTempDir("progress");
    RecordError error = RecordError::None;
    auto record = LearningRecord::Open((dir / "gakushu.sqlite").string(), error);
    QVERIFY(record);
    struct Answer {
      const char* idiom;
      UnixTime ago;
      AnswerResult result;
    };
    const Answer given[] = {
        {"六六六六", 200 * kDay, AnswerResult::Right},  // before the calendar
        {"二二二二", 30 * kDay, AnswerResult::Missed},  // long forgotten: due
        {"一一一一", 20 * kDay, AnswerResult::Right},     {"一一一一", 10 * kDay, AnswerResult::Right},
        {"一一一一", 1 * kDay, AnswerResult::Right},       // learnt
        {"五五五五", 12 * kHour, AnswerResult::TimedOut},  // missed this morning: due
        {"三三三三", 2 * kHour, AnswerResult::Right},      // learnt
    };
    std::vector<AnswerRow> rows;
    int n = 0;
    for (const Answer& a : given) {
      AnswerRow row{a.idiom, "よみ", "いみ", kNow - a.ago, a.result, AnswerMode::Game, "g", ""};
      row.answerId = "g/" + std::to_string(++n);
      rows.push_back(row);
    }
    QCOMPARE(record->Append(rows, error).value_or(0), rows.size());

    const std::vector<IdiomSource> sources = {
        {"A", {"一一一一", "二二二二", "三三三三", "四四四四"}},
        {"B", {"三三三三", "五五五五", "三三三三"}},  // listed twice, counted once
    };
    const auto f = ComputeProgress(sources, record->Idioms(error), record->Answers(AnswerQuery{}, error),
                                   kNow, 0.9, UtcMidnight);
    record.reset();
    std::filesystem::remove_all(dir);

    struct Row {
      int total, neverAsked, asked, learnt, due;
    };
    const Row expected[] = {{4, 1, 3, 2, 1}, {2, 0, 2, 1, 1}};
    QCOMPARE(f.sources.size(), std::size_t(2));
    for (std::size_t i = 0; i < 2; ++i) {
      const auto& s = f.sources[i];
      QCOMPARE(s.label, sources[i].label);
      QCOMPARE((std::array{s.total, s.neverAsked, s.asked, s.learnt, s.due}),
               (std::array{expected[i].total, expected[i].neverAsked, expected[i].asked, expected[i].learnt,
                           expected[i].due}));
    }
    // Practice counts every idiom of the record: 六六六六, right once long ago, is due too.
    QCOMPARE(f.dueToday, 3);
    QCOMPARE(f.answers, 7);

    // 182 days ending today, each starting at its midnight.
    QCOMPARE(f.days.size(), std::size_t(kCalendarWeeks * 7));
    QCOMPARE(f.days.back().start, UtcMidnight(kNow));
    QCOMPARE(f.days.front().start, UtcMidnight(kNow) - 181 * kDay);
    std::map<int, int> busy;
    for (std::size_t d = 0; d < f.days.size(); ++d)
      if (f.days[d].answers) busy[int(d)] = f.days[d].answers;
    QCOMPARE(busy, (std::map<int, int>{{151, 1}, {161, 1}, {171, 1}, {180, 1}, {181, 2}}));

    QCOMPARE(f.weeks.size(), std::size_t(kCalendarWeeks));
    const auto& thisWeek = f.weeks.back();
    QCOMPARE((std::array{thisWeek.answers, thisWeek.right, thisWeek.learnt}), (std::array{3, 2, 2}));
    QCOMPARE((std::array{f.weeks[21].answers, f.weeks[21].right}), (std::array{1, 0}));
    // Nothing was learnt before the first right answer in the calendar.
    QCOMPARE(f.weeks[20].learnt, 0);
  }

  void anEmptyRecordGivesZeroesAndAFullCalendar() {
    const auto f = ComputeProgress({{"A", {"一一一一"}}}, {}, {}, kNow, 0.9, UtcMidnight);
    QCOMPARE(f.sources[0].neverAsked, 1);
    QCOMPARE(f.dueToday, 0);
    QCOMPARE(f.days.size(), std::size_t(kCalendarWeeks * 7));
    for (const auto& w : f.weeks) QCOMPARE(w.answers + w.learnt, 0);
  }
};

NURARIKO_SETTINGS_TEST(ProgressFiguresTest);

}  // namespace
}  // namespace nurariko::testing

#include "progress_figures_test.moc"
