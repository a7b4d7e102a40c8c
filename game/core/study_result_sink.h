// Where a round's results go for the study book. The game holds only this
// much of the study record; the writer behind it belongs to the rules.
#pragma once

#include <string>

#include "common/nigate_list.h"

namespace nurariko {

class StudyResultSink {
 public:
  // Writes what is still pending before it returns.
  virtual ~StudyResultSink() = default;
  // Cheap enough for a Tick: the writing happens elsewhere.
  virtual void Add(StudyResult::Kind kind, std::string idiom, std::string reading, std::string meaning) = 0;
  // Returns once every result added so far is written (or could not be).
  virtual void Flush() = 0;
};

}  // namespace nurariko
