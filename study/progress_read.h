// What the tab 学習の記録 shows, read from the packs, the player's own
// idioms, settei.ini and the learning record at one moment. It reads files
// and may meet another program's lock: the tab asks for it on the record's
// worker thread (study/record_worker.h), never on its own.
#pragma once

#include <cstddef>
#include <string>

#include "common/learning_record.h"
#include "study/progress_figures.h"

namespace nurariko {

struct ProgressRead {
  // The record could not be read: the figures count it as empty.
  RecordError error = RecordError::None;
  ProgressFigures figures;
  // Today's reviews as practice plans them, at the figures' moment.
  std::size_t due = 0, asked = 0;
};

// `dataDir`: the shipped packs; `userDataDir`: the player's folder.
ProgressRead ReadProgress(const std::string& dataDir, const std::string& userDataDir);

}  // namespace nurariko
