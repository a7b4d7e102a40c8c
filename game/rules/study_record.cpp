/*
 * Turns round outcomes into entries of the learning record held in g.nigate and governs that
 * recorder's life from opening to close. Right rows and unmatched idioms both pass through Record,
 * which also feeds the missed-idiom list. OpenStudyRecord must run before anything can reach the
 * recorder; while g.nigate is null the functions here leave it alone.
 */
#include "game/rules/study_record.h"

#include "common/encoding.h"
#include "common/nigate_list.h"
#include "game/core/startup.h"
#include "game/rules/learning_recorder.h"
#include "game/rules/missed_list.h"

namespace nurariko {
namespace {

void Record(Game& g, AnswerResult result, int entry) {
  const std::int32_t index = g.s.question.RoundIdioms[std::size_t(entry)].Index;
  if (!g.s.catalogue.IsValid(index)) return;
  // Stands before the recorder check, so the missed list is kept even when no recorder is open.
  if (!Recalled(result)) NoteMissedIdiom(g.s, index);
  if (!g.nigate) return;
  const auto& c = g.s.catalogue;
  g.nigate->Add(result, Utf16ToUtf8(c.Jukugo(index)), Utf16ToUtf8(c.Yomi(index)), Utf16ToUtf8(c.Imi(index)));
}

}  // namespace

void OpenStudyRecord(Game& g) {
  g.nigate =
      std::make_unique<LearningRecorder>(UserFile(g, kLearningRecordFileName), UserFile(g, kNigateFileName),
                                         g.s.practice.active ? AnswerMode::Practice : AnswerMode::Game);
  // A fatal stop ends the process without unwinding: the last answers would be lost.
  g.platform.errors.BeforeHalt([&g] { CloseStudyRecord(g); });
}

void RecordRightAnswer(Game& g, int entry) { Record(g, AnswerResult::Right, entry); }

void RecordRoundEnd(Game& g, AnswerResult cause) {
  auto& q = g.s.question;
  if (q.RoundResultsRecorded) return;
  q.RoundResultsRecorded = true;
  const auto& f = g.s.field;
  // Four characters make a row: an AnswerCount of 6 gives one judged row, and the unfinished one
  // is ignored.
  const int rowsJudged = f.AnswerCount / 4;
  int wrongRows = 0;
  for (int r = 0; r < rowsJudged; ++r)
    if (f.RowResult[std::size_t(r)] == 2) ++wrongRows;
  for (int entry = 0; entry < 2; ++entry) {
    if (f.RowMatch[0] == entry || f.RowMatch[1] == entry) continue;  // recorded right when judged
    // With one wrong row and neither idiom matched, entry 0 becomes Missed and entry 1 gets the
    // cause.
    Record(g, wrongRows > 0 ? AnswerResult::Missed : cause, entry);
    if (wrongRows > 0) --wrongRows;
  }
}

void StartNewStudyGame(Game& g) {
  if (g.nigate) g.nigate->StartNewGame();
}

void ShowStudyRecordMessage(Game& g) {
  if (!g.nigate) return;
  if (auto message = g.nigate->TakeMessage()) g.platform.errors.DefaultErrorReport(*message);
}

void FlushStudyRecord(Game& g) {
  if (g.nigate) g.nigate->Flush();
}

void CloseStudyRecord(Game& g) {
  g.platform.errors.BeforeHalt(nullptr);
  g.nigate.reset();
}

}  // namespace nurariko
