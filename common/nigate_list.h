// The player's list of missed idioms, nigate.tsv: written by the game after
// each round, read and trimmed by the study program.
//
// UTF-8 text, one header line, then one row per idiom text with six fields
// separated by tabs: idiom, reading, meaning, times missed, times right and
// the time of the last miss (ISO 8601 in UTC, "2026-12-16T03:18:41Z"; empty
// for an idiom never missed). Backslash, tab, line feed and carriage return
// inside any field, the last one included, are written as \\, \t, \n and \r,
// so a raw CR or LF always ends a line.
//
// The file is read line by line: a line that is not UTF-8 or not a row of
// this shape costs that line, never the file. The programs no longer write
// it: the learning record imports it once and leaves it as it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/player_files.h"

namespace nurariko {

inline constexpr std::size_t kNigateMaxRows = 10000;
// The readers take a file of at most this size; the writer stays within it.
inline constexpr std::size_t kNigateFileCap = std::size_t(16) << 20;

struct NigateEntry {
  std::string idiom, reading, meaning;  // UTF-8
  std::uint32_t timesMissed = 0, timesRight = 0;
  std::string lastMissed;  // ISO 8601 UTC, or empty

  bool operator==(const NigateEntry&) const = default;
};

// A file's rows in file order, rows naming the same idiom merged, and the
// lines that are no rows (not UTF-8, not six fields, a count that is no
// 32-bit number, an unknown escape, a time that is no date), byte for byte
// without their line ends. Line ends may be LF, CR LF or CR; the header line
// may stand anywhere, or be missing.
struct NigateList {
  std::vector<NigateEntry> entries;
  std::vector<std::string> badLines;
};
NigateList ParseNigateList(std::string_view bytes);
std::string FormatNigateList(const std::vector<NigateEntry>& entries);

// The list in the file: empty when there is no file; nothing when a file is
// there but cannot be read (larger than kNigateFileCap, not a regular file,
// no permission). Sets errno for the nothing.
std::optional<NigateList> ReadNigateFile(const std::string& path);

// Keeps at most kNigateMaxRows rows whose written file fits in `maxBytes`:
// the least recently missed go first (never missed before any date, then the
// earlier row of equal dates).
void CapNigateList(std::vector<NigateEntry>& entries, std::size_t maxBytes = kNigateFileCap);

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
