// Where the answers go for the learning record. The game holds only this
// much of it; the writer behind it belongs to the rules.
#pragma once

#include <optional>
#include <string>

#include "common/learning_record.h"

namespace nurariko {

class StudyResultSink {
 public:
  // Writes what is still pending (or keeps it for the next start) before it returns.
  virtual ~StudyResultSink() = default;
  // Cheap enough for a Tick: the writing happens elsewhere.
  virtual void Add(AnswerResult result, std::string idiom, std::string reading, std::string meaning) = 0;
  // The answers from now on belong to a new game.
  virtual void StartNewGame() = 0;
  // Returns once every answer added so far is written (or could not be).
  virtual void Flush() = 0;
  // A message for the player, once per trouble (the record could not be
  // opened or written); nothing most of the time. Never blocks.
  virtual std::optional<std::string> TakeMessage() = 0;
};

}  // namespace nurariko
