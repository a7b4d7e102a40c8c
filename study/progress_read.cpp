/*
 * Gathers from the disk what the progress tab shows and computes it in one call. The idiom lists
 * become sources, the record gives idioms and answers, and the settings give the target for the
 * reviews. The same idioms and the same moment then go to ComputeProgress and to PlanReviews. A
 * record that is absent or cannot be read leaves both lists empty, so each source still shows its
 * total.
 */
#include "study/progress_read.h"

#include "common/encoding.h"
#include "common/files.h"
#include "common/learning_clock.h"
#include "common/learning_schedule.h"
#include "study/sheet_sources.h"

namespace nurariko {
namespace {

IdiomSource Source(const char* label, const std::vector<Idiom>& idioms) {
  IdiomSource s{label, {}};
  // The UTF-8 text alone is kept, since it is the key by which ComputeProgress finds an idiom in
  // the record.
  for (const auto& i : idioms) s.idioms.push_back(Utf16ToUtf8(i.Jukugo));
  return s;
}

}  // namespace

ProgressRead ReadProgress(const std::string& dataDir, const std::string& userDataDir) {
  const std::vector<IdiomSource> sources = {
      Source("ゲームの170語", SourceIdioms(SheetSource::Builtin, dataDir, userDataDir)),
      Source("初級", SourceIdioms(SheetSource::Shokyu, dataDir, userDataDir)),
      Source("中級", SourceIdioms(SheetSource::Chukyu, dataDir, userDataDir)),
      Source("上級", SourceIdioms(SheetSource::Jokyu, dataDir, userDataDir)),
      Source("追加問題", OwnIdioms(userDataDir)),
  };
  ProgressRead out;
  std::vector<IdiomRecord> idioms;
  std::vector<AnswerRow> answers;
  const std::string path = userDataDir + kLearningRecordFileName;
  // No record yet is no fault: nothing has been answered.
  if (SomethingExistsAt(path)) {
    if (auto record = LearningRecord::Open(path, out.error, true)) {
      idioms = record->Idioms(out.error);
      if (out.error == RecordError::None) answers = record->Answers(AnswerQuery{}, out.error);
    }
    if (out.error != RecordError::None) {
      // When only the second query fails the idioms are already here; clearing both keeps half a
      // record out of the figures.
      idioms.clear();
      answers.clear();
    }
  }
  const auto settings = ReadLearningSettings(SettingsFilePath(userDataDir));
  // One moment for the chart and the label, so that both count the same due idioms.
  const UnixTime now = UnixNow();
  out.figures = ComputeProgress(sources, idioms, answers, now, settings.targetRetention, StartOfLocalDay);
  const TodaysReviews reviews = PlanReviews(idioms, now, settings);
  out.due = reviews.due.size();
  out.asked = reviews.asked;
  return out;
}

}  // namespace nurariko
