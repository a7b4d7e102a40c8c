/*
 * Gathers the idioms a test sheet can be made from and cuts them to the number asked for.
 * SourceIdioms sends a source to its reader: the compiled-in table, a pack file in the data
 * folder, or the learning record in the player's folder. Missed and due idioms start from the same
 * read of the record and differ in how they are picked and ordered. ChooseSheetIdioms then keeps
 * that order, while the other sources are shuffled.
 */
#include "study/sheet_sources.h"

#include <algorithm>

#include "common/encoding.h"
#include "common/files.h"
#include "common/learning_clock.h"
#include "common/learning_record.h"
#include "common/learning_schedule.h"
#include "idioms/builtin_idioms.h"
#include "idioms/idiom_packs.h"
#include "idioms/questions_parser.h"

namespace nurariko {
namespace {

struct SourceName {
  SheetSource source;
  const char* name;
  const char* label;
};
// Both lookups below scan this table, so a source without a row can be neither named on the
// command line nor labelled.
constexpr SourceName kSources[] = {
    {SheetSource::Due, "due", "今日の復習"}, {SheetSource::Missed, "missed", "苦手な四字熟語"},
    {SheetSource::Shokyu, "shokyu", "初級"}, {SheetSource::Chukyu, "chukyu", "中級"},
    {SheetSource::Jokyu, "jokyu", "上級"},   {SheetSource::Builtin, "builtin", "ゲームの170語"},
};

Idiom FromUtf8(const std::string& idiom, const std::string& reading, const std::string& meaning) {
  return Idiom{Utf8ToUtf16(idiom), Utf8ToUtf16(reading), Utf8ToUtf16(meaning)};
}

std::vector<Idiom> Builtins() {
  std::vector<Idiom> out;
  out.reserve(kBuiltinIdioms.size());
  for (const auto& row : kBuiltinIdioms) out.push_back(FromUtf8(row.Jukugo, row.Yomi, row.Imi));
  return out;
}

// A record file that does not exist yet is found out before opening, so a new player gets an empty
// list with `error` left at None.
std::vector<IdiomRecord> RecordedIdioms(const std::string& userDataDir, RecordError& error) {
  const std::string path = userDataDir + kLearningRecordFileName;
  if (!SomethingExistsAt(path)) return {};
  const auto record = LearningRecord::Open(path, error, true);
  if (!record) return {};
  auto idioms = record->Idioms(error);
  // A read that failed part way gives up its rows, so no sheet is made from half a record.
  if (error != RecordError::None) idioms.clear();
  return idioms;
}

Idiom FromRecord(const IdiomRecord& r) { return FromUtf8(r.idiom, r.reading, r.meaning); }

std::vector<Idiom> MissedIdioms(const std::string& userDataDir, RecordError& error) {
  auto idioms = RecordedIdioms(userDataDir, error);
  // These point into `idioms`, which must stay unchanged until the copies in `out` are made.
  std::vector<const IdiomRecord*> missed;
  for (const auto& r : idioms)
    if (r.timesMissed > 0) missed.push_back(&r);
  // Stable, so idioms missed at the same time keep the record's order.
  std::stable_sort(missed.begin(), missed.end(),
                   [](const IdiomRecord* a, const IdiomRecord* b) { return a->lastMissed > b->lastMissed; });
  std::vector<Idiom> out;
  out.reserve(missed.size());
  for (const IdiomRecord* r : missed) out.push_back(FromRecord(*r));
  return out;
}

std::vector<Idiom> DueToday(const std::string& userDataDir, RecordError& error) {
  const auto idioms = RecordedIdioms(userDataDir, error);
  const auto settings = ReadLearningSettings(SettingsFilePath(userDataDir));
  std::vector<Idiom> out;
  for (const IdiomRecord* r : DueIdioms(idioms, UnixNow(), settings.targetRetention))
    out.push_back(FromRecord(*r));
  return out;
}

}  // namespace

std::optional<SheetSource> SheetSourceNamed(const std::string& name) {
  for (const auto& s : kSources)
    if (name == s.name) return s.source;
  return std::nullopt;
}

const char* SheetSourceLabel(SheetSource source) {
  for (const auto& s : kSources)
    if (s.source == source) return s.label;
  return "";
}

std::vector<Idiom> SourceIdioms(SheetSource source, const std::string& dataDir,
                                const std::string& userDataDir, RecordError* error) {
  // A caller may pass no `error`; the readers still need somewhere to write. The reset keeps a
  // value from an earlier call from looking like a new failure.
  RecordError ignored = RecordError::None;
  RecordError& recordError = error ? *error : ignored;
  recordError = RecordError::None;
  switch (source) {
    case SheetSource::Builtin:
      return Builtins();
    case SheetSource::Shokyu:
      return ReadIdiomPack(dataDir + PackFileName("shokyu"));
    case SheetSource::Chukyu:
      return ReadIdiomPack(dataDir + PackFileName("chukyu"));
    case SheetSource::Jokyu:
      return ReadIdiomPack(dataDir + PackFileName("jokyu"));
    case SheetSource::Missed:
      return MissedIdioms(userDataDir, recordError);
    case SheetSource::Due:
      return DueToday(userDataDir, recordError);
  }
  return {};
}

std::vector<Idiom> OwnIdioms(const std::string& userDataDir) {
  const auto bytes = ReadFileBounded(userDataDir + "追加問題.txt", kTextFileCap);
  return bytes ? ParseAdditionalQuestions(*bytes) : std::vector<Idiom>{};
}

std::vector<Idiom> ChooseSheetIdioms(SheetSource source, std::vector<Idiom> idioms, std::size_t count,
                                     std::mt19937& rng) {
  const bool ranked = source == SheetSource::Due || source == SheetSource::Missed;
  // The cut below keeps the front of the list. Of 30 due idioms and a count of 20, the first 20
  // stay in order; of 170 built-in ones, 20 random ones.
  if (!ranked) std::shuffle(idioms.begin(), idioms.end(), rng);
  if (idioms.size() > count) idioms.resize(count);
  return idioms;
}

}  // namespace nurariko
