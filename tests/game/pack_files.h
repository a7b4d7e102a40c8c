// The idiom packs as the repository holds them, read strictly for the content
// tests: every line that is not a well-formed row is a problem to report.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/encoding.h"
#include "common/files.h"
#include "common/split.h"
#include "game/core/catalogue.h"
#include "idioms/builtin_idioms.h"
#include "idioms/idiom_packs.h"

namespace nurariko::testing {

struct PackRow {
  std::string where;  // "jokyu.tsv:12"
  Idiom idiom;
};

struct PackFile {
  std::string name;
  std::size_t minimum = 0;  // the fewest idioms the pack may hold
  bool found = false;
  std::string bytes;
  std::vector<PackRow> rows;
  std::vector<std::string> problems;
};

inline std::size_t MinimumPackSize(const std::string& name) { return name == "jokyu" ? 200 : 400; }

inline PackFile ReadPackSource(const std::string& name) {
  PackFile pack;
  pack.name = name;
  pack.minimum = MinimumPackSize(name);
  const std::string file = name + ".tsv";
  const auto bytes = ReadWholeFile(std::string(NURARIKO_SOURCE_DIR) + "/idioms/" + PackFileName(name));
  if (!bytes) return pack;
  pack.found = true;
  pack.bytes = *bytes;
  if (!IsValidUtf8(pack.bytes) || pack.bytes.starts_with("\xEF\xBB\xBF"))
    pack.problems.push_back(file + ": not plain UTF-8");
  if (pack.bytes.find('\r') != std::string::npos) pack.problems.push_back(file + ": CR line ends");
  if (!pack.bytes.ends_with('\n')) pack.problems.push_back(file + ": no line end after the last row");
  std::vector<std::string_view> lines = SplitOn(pack.bytes, '\n');
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (lines.empty() || lines.front() != kPackHeader)
    pack.problems.push_back(file + ": first line is not the header");
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string where = file + ":" + std::to_string(i + 1);
    const std::vector<std::string_view> fields = SplitOn(lines[i], '\t');
    if (fields.size() != 3) {
      pack.problems.push_back(where + ": not three fields: " + std::string(lines[i]));
      continue;
    }
    pack.rows.push_back(
        {where, Idiom{Utf8ToUtf16(fields[0]), Utf8ToUtf16(fields[1]), Utf8ToUtf16(fields[2])}});
  }
  return pack;
}

inline std::vector<PackFile> ReadPackSources() {
  std::vector<PackFile> packs;
  for (const IdiomPackInfo& info : kIdiomPacks) packs.push_back(ReadPackSource(info.name));
  return packs;
}

// Every idiom the game can ask with all packs on: the built-in rows first, at
// their indexes ("built-in 7"), then the packs' rows in catalogue order.
inline std::vector<PackRow> ShippedCatalogue() {
  std::vector<PackRow> rows;
  for (std::size_t i = 0; i < kBuiltinIdioms.size(); ++i) {
    const BuiltinIdiomRow& b = kBuiltinIdioms[i];
    rows.push_back({"built-in " + std::to_string(i),
                    Idiom{Utf8ToUtf16(b.Jukugo), Utf8ToUtf16(b.Yomi), Utf8ToUtf16(b.Imi)}});
  }
  for (const PackFile& pack : ReadPackSources()) rows.insert(rows.end(), pack.rows.begin(), pack.rows.end());
  return rows;
}

}  // namespace nurariko::testing
