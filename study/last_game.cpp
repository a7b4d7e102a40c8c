/*
 * Opens the record, finds its last game and gathers the idioms missed in it.
 */
#include "study/last_game.h"

#include "common/learning_record.h"

namespace nurariko {

std::optional<std::set<std::string>> LastGameMisses(const std::string& userDataDir) {
  RecordError error = RecordError::None;
  const auto record = LearningRecord::Open(userDataDir + kLearningRecordFileName, error, true);
  if (!record) return std::nullopt;
  const auto game = record->LastGame(std::nullopt, error);
  if (!game) return std::nullopt;
  AnswerQuery query;
  query.gameId = game->gameId;
  std::set<std::string> missed;
  // An idiom missed once stays in the set even when a later answer in the same game was right.
  for (const auto& a : record->Answers(query, error))
    if (!Recalled(a.result)) missed.insert(a.idiom);
  return missed;
}

}  // namespace nurariko
