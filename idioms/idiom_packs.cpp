/*
 * Moves pack choices between settings text and name lists, and turns the chosen pack files into
 * one list of idioms. ParsePackNames, FormatPackNames and ReadChosenPacks walk kIdiomPacks rather
 * than the given names, so the order is fixed and repeats or unknown names fall away. Bytes read
 * by ReadIdiomPack go through ParseIdiomPack, which drops bad rows singly.
 */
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
  // Once first is found, a last such character exists too, so the length is at least 1.
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsChosen(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::string PackFileName(std::string_view name) { return "packs/" + std::string(name) + ".tsv"; }

std::vector<std::string> ParsePackNames(std::string_view value) {
  std::vector<std::string> chosen;
  for (const IdiomPackInfo& pack : kIdiomPacks) {
    bool given = false;
    // Returning false at a match ends the search, so a later piece cannot reset given: "jokyu,
    // shokyu" yields shokyu, then jokyu.
    ForEachPiece(value, ',', [&](std::string_view piece) { return !(given = Trimmed(piece) == pack.name); });
    if (given) chosen.emplace_back(pack.name);
  }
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
  ForEachPiece(bytes, '\n', [&](std::string_view line) {
    // Takes off the CR of a CR LF end, so a blank line in such a file is seen as empty.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) {
      first = false;  // no row, and no header after it
      return true;
    }
    // A NUL would cut the texts short wherever they are drawn or written.
    if (line.find('\0') != std::string_view::npos) return true;
    const std::string text = DecodeTextFile(line);
    // The header counts only while first holds. The same text further down fails CheckQuestion,
    // since "idiom" has five characters, not four.
    const bool header = first && text == kPackHeader;
    first = false;
    if (header) return true;
    // Three fields; a fourth piece is a row with too many.
    const std::vector<std::string_view> fields = SplitOn(text, '\t', 4);
    if (fields.size() != 3) return true;
    Idiom idiom{Utf8ToUtf16(fields[0]), Utf8ToUtf16(fields[1]), Utf8ToUtf16(fields[2])};
    if (CheckQuestion(idiom) == QuestionProblem::None) idioms.push_back(std::move(idiom));
    return true;
  });
  return idioms;
}

std::vector<Idiom> ReadIdiomPack(const std::string& path) {
  const auto bytes = ReadFileBounded(path, kTextFileCap);
  // To the caller a failed read looks the same as a pack without idioms.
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
