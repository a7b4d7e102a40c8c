#include "idioms/idiom_packs.h"

#include <algorithm>

#include "common/encoding.h"
#include "common/files.h"
#include "common/split.h"
#include "idioms/questions_parser.h"

namespace nurariko {

namespace {

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsChosen(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::string PackFileName(std::string_view name) { return "packs/" + std::string(name) + ".tsv"; }

std::vector<std::string> ParsePackNames(std::string_view value) {
  std::vector<std::string_view> given;
  for (std::string_view piece : SplitOn(value, ',')) given.push_back(Trimmed(piece));
  std::vector<std::string> chosen;
  for (const IdiomPackInfo& pack : kIdiomPacks)
    if (std::find(given.begin(), given.end(), pack.name) != given.end()) chosen.emplace_back(pack.name);
  return chosen;
}

std::string FormatPackNames(const std::vector<std::string>& names) {
  std::string value;
  for (const IdiomPackInfo& pack : kIdiomPacks) {
    if (!IsChosen(names, pack.name)) continue;
    if (!value.empty()) value += ',';
    value += pack.name;
  }
  return value;
}

std::vector<Idiom> ParseIdiomPack(std::string_view bytes) {
  std::vector<Idiom> idioms;
  bool first = true;
  for (std::string_view line : SplitOn(bytes, '\n')) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A NUL would cut the texts short wherever they are drawn or written.
    if (line.find('\0') != std::string_view::npos) continue;
    const std::string text = DecodeTextFile(line);
    const bool header = first && text == kPackHeader;
    first = false;
    if (header) continue;
    const std::vector<std::string_view> fields = SplitOn(text, '\t');
    if (fields.size() != 3) continue;
    Idiom idiom{Utf8ToUtf16(fields[0]), Utf8ToUtf16(fields[1]), Utf8ToUtf16(fields[2])};
    if (CheckQuestion(idiom) == QuestionProblem::None) idioms.push_back(std::move(idiom));
  }
  return idioms;
}

std::vector<Idiom> ReadIdiomPack(const std::string& path) {
  const auto bytes = ReadFileBounded(path, kTextFileCap);
  return bytes ? ParseIdiomPack(*bytes) : std::vector<Idiom>{};
}

std::vector<Idiom> ReadChosenPacks(const std::string& dataDir, const std::vector<std::string>& names) {
  std::vector<Idiom> idioms;
  for (const IdiomPackInfo& pack : kIdiomPacks) {
    if (!IsChosen(names, pack.name)) continue;
    std::vector<Idiom> more = ReadIdiomPack(dataDir + PackFileName(pack.name));
    idioms.insert(idioms.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  }
  return idioms;
}

}  // namespace nurariko
