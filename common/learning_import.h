// The one-time move of an old nigate.tsv into the learning record: its
// counts and dates become the idioms' starting state. The old file is only
// read, never changed; its lines that are no rows are skipped.
#pragma once

#include <string>

#include "common/learning_record.h"

namespace nurariko {

// Imports `nigatePath` unless the record says it was imported before (or
// there is no such file: then nothing is to be imported, and that is
// recorded too). False, with `error`, when the record could not be written;
// a list that cannot be read is imported as empty only when it is missing.
// `stop` as for LearningRecord::Import.
bool ImportNigateOnce(LearningRecord& record, const std::string& nigatePath, RecordError& error,
                      const std::atomic<bool>* stop = nullptr);

}  // namespace nurariko
