#include "common/learning_import.h"

#include "common/files.h"
#include "common/iso_time.h"
#include "common/nigate_list.h"

namespace nurariko {

bool ImportNigateOnce(LearningRecord& record, const std::string& nigatePath, RecordError& error,
                      const std::atomic<bool>* stop) {
  const auto done = record.Imported(error);
  if (!done) return false;
  if (*done) return true;
  const auto list = ReadNigateFile(nigatePath);
  // A list that is there but cannot be read now (too large, a FIFO, no
  // permission) is left for a later start rather than marked as imported.
  if (!list) return true;
  std::vector<LearningRecord::ImportedIdiom> idioms;
  idioms.reserve(list->entries.size());
  for (const auto& e : list->entries) {
    auto when = ParseUtcIso8601(e.lastMissed);
    // A row with misses but no readable time still counts as missed once, then.
    idioms.push_back({e.idiom, e.reading, e.meaning, e.timesMissed, e.timesRight, when});
  }
  return record.Import(idioms, error, stop);
}

}  // namespace nurariko
