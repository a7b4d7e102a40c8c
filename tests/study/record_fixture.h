// A small learning record for the study book's tests: three idioms missed
// weeks ago (so all three are due), with rights long before.
#pragma once

#include <QTest>
#include <string>
#include <vector>

#include "common/iso_time.h"
#include "common/learning_record.h"
#include "common/nigate_list.h"
#include "tests/common/temp_folder.h"

namespace nurariko::testing {

inline const std::vector<NigateEntry> kList = {
    {"温故知新", "おんこちしん", "昔を学び、新しきを知る", 2, 5, "2026-12-01T10:00:00Z"},
    {"一期一会", "いちごいちえ", "一生に一度の\"出会い\"", 7, 0, "2026-11-01T10:00:00Z"},
    {"七転八起", "しちてんはっき", "くじけない\tで", 4, 1, "2026-12-15T10:00:00Z"},
};

// Each entry as answers: its rights long ago, then its misses, the last at its time.
inline void WriteRecord(const TempFolder& folder, const std::vector<NigateEntry>& list) {
  RecordError error = RecordError::None;
  auto db = LearningRecord::Open(folder / kLearningRecordFileName, error);
  QVERIFY(db);
  std::vector<AnswerRow> rows;
  for (const auto& e : list) {
    const UnixTime last = *ParseUtcIso8601(e.lastMissed);
    for (std::uint32_t i = 0; i < e.timesRight; ++i)
      rows.push_back({e.idiom, e.reading, e.meaning, last - 86400 * 40 + i, AnswerResult::Right,
                      AnswerMode::Game, "g", e.idiom + "r" + std::to_string(i)});
    for (std::uint32_t i = e.timesMissed; i-- > 0;)
      rows.push_back({e.idiom, e.reading, e.meaning, last - i, AnswerResult::Missed, AnswerMode::Game, "g",
                      e.idiom + "m" + std::to_string(i)});
  }
  QVERIFY(db->Append(rows, error));
}

}  // namespace nurariko::testing
