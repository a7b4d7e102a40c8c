#include "study/sheet_sources.h"

#include <algorithm>

#include "common/encoding.h"
#include "common/nigate_list.h"
#include "idioms/builtin_idioms.h"
#include "idioms/idiom_packs.h"

namespace nurariko {
namespace {

struct SourceName {
  SheetSource source;
  const char* name;
  const char* label;
};
constexpr SourceName kSources[] = {
    {SheetSource::Due, "due", "今日の復習"}, {SheetSource::Missed, "missed", "間違えた熟語"},
    {SheetSource::Shokyu, "shokyu", "初級"}, {SheetSource::Chukyu, "chukyu", "中級"},
    {SheetSource::Jokyu, "jokyu", "上級"},   {SheetSource::Builtin, "builtin", "ゲームの170語"},
};

Idiom FromUtf8(const std::string& idiom, const std::string& reading, const std::string& meaning) {
  return Idiom{Utf8ToUtf16(idiom), Utf8ToUtf16(reading), Utf8ToUtf16(meaning)};
}

std::vector<Idiom> Builtins() {
  std::vector<Idiom> out;
  for (const auto& row : kBuiltinIdioms) out.push_back(FromUtf8(row.Jukugo, row.Yomi, row.Imi));
  return out;
}

std::vector<Idiom> MissedIdioms(const std::string& userDataDir) {
  auto list = ReadNigateFile(userDataDir + kNigateFileName);
  if (!list) return {};
  std::vector<NigateEntry> missed;
  for (auto& e : list->entries)
    if (e.timesMissed > 0) missed.push_back(e);
  // ISO 8601 in UTC sorts as text.
  std::stable_sort(missed.begin(), missed.end(),
                   [](const NigateEntry& a, const NigateEntry& b) { return a.lastMissed > b.lastMissed; });
  std::vector<Idiom> out;
  for (const auto& e : missed) out.push_back(FromUtf8(e.idiom, e.reading, e.meaning));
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
                                const std::string& userDataDir) {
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
      return MissedIdioms(userDataDir);
    case SheetSource::Due:
      return {};
  }
  return {};
}

std::vector<Idiom> ChooseSheetIdioms(SheetSource source, std::vector<Idiom> idioms, std::size_t count,
                                     std::mt19937& rng) {
  const bool ranked = source == SheetSource::Due || source == SheetSource::Missed;
  if (!ranked) std::shuffle(idioms.begin(), idioms.end(), rng);
  if (idioms.size() > count) idioms.resize(count);
  return idioms;
}

}  // namespace nurariko
