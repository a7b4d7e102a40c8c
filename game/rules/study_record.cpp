#include "game/rules/study_record.h"

#include "common/encoding.h"
#include "common/nigate_list.h"
#include "game/core/startup.h"
#include "game/rules/missed_list.h"
#include "game/rules/nigate_recorder.h"
#include "game/rules/practice.h"

namespace nurariko {
namespace {

void Record(Game& g, StudyResult::Kind kind, int entry) {
  const std::int32_t index = g.s.question.RoundIdioms[std::size_t(entry)].Index;
  if (!g.s.catalogue.IsValid(index)) return;
  if (g.s.practice.active) NotePracticeResult(g.s.practice, index, kind == StudyResult::Kind::Right);
  if (kind == StudyResult::Kind::Missed) NoteMissedIdiom(g.s, index);
  if (!g.nigate) return;
  const auto& c = g.s.catalogue;
  g.nigate->Add(kind, Utf16ToUtf8(c.Jukugo(index)), Utf16ToUtf8(c.Yomi(index)), Utf16ToUtf8(c.Imi(index)));
}

}  // namespace

void OpenStudyRecord(Game& g) {
  g.nigate = std::make_unique<NigateRecorder>(UserFile(g, kNigateFileName));
  // A fatal stop ends the process without unwinding: the last second of results would be lost.
  g.platform.errors.BeforeHalt([&g] { CloseStudyRecord(g); });
}

void RecordRightAnswer(Game& g, int entry) { Record(g, StudyResult::Kind::Right, entry); }

void RecordMissedIdiom(Game& g, int entry) { Record(g, StudyResult::Kind::Missed, entry); }

void RecordUnansweredIdioms(Game& g) {
  const auto& match = g.s.field.RowMatch;
  for (int entry = 0; entry < 2; ++entry)
    if (match[0] != entry && match[1] != entry) RecordMissedIdiom(g, entry);
}

void FlushStudyRecord(Game& g) {
  if (g.nigate) g.nigate->Flush();
}

void CloseStudyRecord(Game& g) {
  g.platform.errors.BeforeHalt(nullptr);
  g.nigate.reset();
}

}  // namespace nurariko
