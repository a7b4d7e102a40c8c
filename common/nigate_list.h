// The player's list of missed idioms, nigate.tsv: written by the game after
// each round, read and trimmed by the study program.
//
// UTF-8 text, one header line, then one row per idiom text with six fields
// separated by tabs: idiom, reading, meaning, times missed, times right and
// the time of the last miss (ISO 8601 in UTC, "2026-12-16T03:18:41Z"; empty
// for an idiom never missed). Backslash, tab, line feed and carriage return
// inside a field are written as \\, \t, \n and \r.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nurariko {

inline constexpr const char* kNigateFileName = "nigate.tsv";
inline constexpr std::size_t kNigateMaxRows = 10000;

struct NigateEntry {
  std::string idiom, reading, meaning;  // UTF-8
  std::uint32_t timesMissed = 0, timesRight = 0;
  std::string lastMissed;  // ISO 8601 UTC, or empty

  bool operator==(const NigateEntry&) const = default;
};

// The rows of a file's bytes in file order, or nothing when the text is not a
// list of this shape (wrong header, a row without six fields, a count that is
// no number, an unknown escape). Rows naming the same idiom are merged.
std::optional<std::vector<NigateEntry>> ParseNigateList(std::string_view bytes);
std::string FormatNigateList(const std::vector<NigateEntry>& entries);

// The list in the file; missing, unreadable or malformed gives an empty list.
std::vector<NigateEntry> ReadNigateFile(const std::string& path);

// Keeps at most kNigateMaxRows rows: the least recently missed go first
// (never missed before any date, then the earlier row of equal dates).
void CapNigateList(std::vector<NigateEntry>& entries);

// What one round taught: an idiom missed at `when`, or answered right.
struct StudyResult {
  enum class Kind { Missed, Right };
  Kind kind = Kind::Missed;
  std::string idiom, reading, meaning;
  std::string when;  // ISO 8601 UTC, for a miss
};
// Counts the results into the list in order; an idiom not yet listed gets a
// new row at the end. Reading and meaning follow the latest result.
void ApplyStudyResults(std::vector<NigateEntry>& entries, const std::vector<StudyResult>& results);

// The current time as ISO 8601 UTC, "YYYY-MM-DDTHH:MM:SSZ".
std::string UtcNowIso8601();

}  // namespace nurariko
