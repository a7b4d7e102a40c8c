/*
 * Converts between the bytes of the tab-separated list and its rows, and applies the changes made
 * to those rows. Parsing splits the bytes into lines, turns each into a row, merges rows with the
 * same idiom and collects lines that fail as bad lines; formatting writes the header and the rows
 * in their order. RowIndex gives parsing and ApplyStudyResults a lookup by idiom over the vector
 * they are filling. Times are compared as text throughout, which works because they start with
 * year, month and day.
 */
#include "common/nigate_list.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <ctime>
#include <numeric>
#include <unordered_map>

#include "common/encoding.h"
#include "common/files.h"
#include "common/split.h"
#include "common/tab_escape.h"

namespace nurariko {
namespace {

constexpr std::string_view kHeader = "idiom\treading\tmeaning\ttimes_missed\ttimes_right\tlast_missed";
constexpr std::size_t kFields = 6;

// The whole text must be a number that fits 32 bits: "", "-1", "12x" and "4294967296" all give
// nothing.
std::optional<std::uint32_t> ParseCount(std::string_view text) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Empty, or a time that begins with its date, YYYY-MM-DD: rows then sort by
// the text itself.
bool IsTimeStamp(std::string_view text) {
  if (text.empty()) return true;
  if (text.size() < 10) return false;
  // Only the shape is tested: dashes at indexes 4 and 7, digits at the other eight. Whatever
  // follows the tenth character is not examined.
  for (std::size_t i = 0; i < 10; ++i) {
    const bool dash = i == 4 || i == 7;
    if (dash ? text[i] != '-' : (text[i] < '0' || text[i] > '9')) return false;
  }
  return true;
}

std::optional<NigateEntry> ParseRow(std::string_view line) {
  const auto fields = SplitOn(line, '\t');
  if (fields.size() != kFields) return std::nullopt;
  std::string text[4];
  for (std::size_t i = 0; i < 4; ++i) {
    // Slots 0 to 2 take the fields of the same number and slot 3 takes field 5; fields 3 and 4 are
    // the counts, parsed below without unescaping.
    auto unescaped = UnescapeTabField(fields[i == 3 ? 5 : i]);
    if (!unescaped) return std::nullopt;
    text[i] = std::move(*unescaped);
  }
  const auto missed = ParseCount(fields[3]);
  const auto right = ParseCount(fields[4]);
  // The idiom is the key rows are found by, so a row without one is refused.
  if (text[0].empty() || !missed || !right || !IsTimeStamp(text[3])) return std::nullopt;
  return NigateEntry{std::move(text[0]), std::move(text[1]), std::move(text[2]), *missed, *right,
                     std::move(text[3])};
}

std::string FormatRow(const NigateEntry& e) {
  return EscapeTabField(e.idiom) + '\t' + EscapeTabField(e.reading) + '\t' + EscapeTabField(e.meaning) +
         '\t' + std::to_string(e.timesMissed) + '\t' + std::to_string(e.timesRight) + '\t' +
         EscapeTabField(e.lastMissed) + '\n';
}

// The lines of the text without their ends: LF, CR LF or a lone CR (escaped
// fields hold neither, so a raw one always ends a line).
std::vector<std::string_view> Lines(std::string_view text) {
  // The pieces are views into the text, which must outlive them.
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    // When no line end was found, end is the text's size: compare then sees an empty piece, and
    // start passes the size and ends the loop. A line break at the very end adds no empty line.
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

std::uint32_t SaturatingSum(std::uint32_t a, std::uint32_t b) {
  // Comparing with the room left avoids the wrap itself: for a = 4294967290 the room is 5, so b =
  // 10 gives the maximum.
  return b > UINT32_MAX - a ? UINT32_MAX : a + b;
}

// Finds rows by idiom text; the list keeps its order.
class RowIndex {
 public:
  // The index stores positions, so rows may not be removed or reordered while it is in use. For an
  // idiom that occurs twice, emplace keeps the first position.
  explicit RowIndex(std::vector<NigateEntry>& entries) : entries_(entries) {
    for (std::size_t i = 0; i < entries.size(); ++i) rows_.emplace(entries[i].idiom, i);
  }
  // The pointer holds only until the next Add, which may move the vector's storage.
  NigateEntry* Find(const std::string& idiom) {
    const auto it = rows_.find(idiom);
    return it == rows_.end() ? nullptr : &entries_[it->second];
  }
  NigateEntry& Add(NigateEntry entry) {
    // The position is taken before the row is appended, so it is the new row's own; the key is
    // copied before the entry is moved from.
    rows_.emplace(entry.idiom, entries_.size());
    return entries_.emplace_back(std::move(entry));
  }

 private:
  std::vector<NigateEntry>& entries_;
  std::unordered_map<std::string, std::size_t> rows_;
};

}  // namespace

NigateList ParseNigateList(std::string_view bytes) {
  // A byte-order mark from an editor; the list is rewritten without it.
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  NigateList list;
  RowIndex index(list.entries);
  for (const std::string_view line : Lines(bytes)) {
    // A header is skipped wherever it stands, so lists joined end to end still parse.
    if (line.empty() || line == kHeader) continue;
    auto row = IsValidUtf8(line) ? ParseRow(line) : std::nullopt;
    if (!row) {
      list.badLines.emplace_back(line);
    } else if (NigateEntry* same = index.Find(row->idiom)) {
      // The first row keeps its place, reading and meaning; a later one adds only its counts and,
      // if newer, its time.
      same->timesMissed = SaturatingSum(same->timesMissed, row->timesMissed);
      same->timesRight = SaturatingSum(same->timesRight, row->timesRight);
      same->lastMissed = std::max(same->lastMissed, row->lastMissed);
    } else {
      index.Add(std::move(*row));
    }
  }
  return list;
}

std::string FormatNigateList(const std::vector<NigateEntry>& entries) {
  std::string out(kHeader);
  out += '\n';
  for (const auto& e : entries) out += FormatRow(e);
  return out;
}

std::optional<NigateList> ReadNigateFile(const std::string& path) {
  // A file that does not exist yet is an empty list, not a failure.
  if (!SomethingExistsAt(path)) return NigateList{};
  const auto bytes = ReadFileBounded(path, kNigateFileCap);
  if (!bytes) {
    errno = ReadFailure(path, kNigateFileCap);
    return std::nullopt;
  }
  return ParseNigateList(*bytes);
}

void CapNigateList(std::vector<NigateEntry>& entries, std::size_t maxBytes) {
  std::vector<std::size_t> sizes(entries.size());
  std::size_t bytes = kHeader.size() + 1;
  // Each row is measured in its escaped, written form, so the total is exactly what
  // FormatNigateList would produce.
  for (std::size_t i = 0; i < entries.size(); ++i) bytes += sizes[i] = FormatRow(entries[i]).size();
  if (entries.size() <= kNigateMaxRows && bytes <= maxBytes) return;
  std::vector<std::size_t> order(entries.size());
  std::iota(order.begin(), order.end(), 0);
  // Oldest miss first. An empty time sorts before any date, so rows never missed are dropped
  // first, and equal times go in list order.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return entries[a].lastMissed < entries[b].lastMissed;
  });
  std::vector<bool> dropped(entries.size(), false);
  std::size_t rows = entries.size();
  // Drops only as many as needed: with maxBytes 200 and three rows of 60 bytes, 59 for the header
  // line plus 180 is 239, and one drop brings it to 179.
  for (std::size_t i = 0; i < order.size() && (rows > kNigateMaxRows || bytes > maxBytes); ++i) {
    dropped[order[i]] = true;
    --rows;
    bytes -= sizes[order[i]];
  }
  std::vector<NigateEntry> kept;
  kept.reserve(rows);
  // Goes through the list itself, not the sorted order, so the kept rows stay in sequence.
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (!dropped[i]) kept.push_back(std::move(entries[i]));
  entries = std::move(kept);
}

void ApplyStudyResults(std::vector<NigateEntry>& entries, const std::vector<StudyResult>& results) {
  RowIndex index(entries);
  for (const auto& r : results) {
    NigateEntry* row = index.Find(r.idiom);
    // A new row starts with zero counts and no time, and the steps below fill it as they would an
    // existing one.
    if (!row) row = &index.Add(NigateEntry{r.idiom, {}, {}, 0, 0, {}});
    row->reading = r.reading;
    row->meaning = r.meaning;
    if (r.kind == StudyResult::Kind::Missed) {
      row->timesMissed = SaturatingSum(row->timesMissed, 1);
      // Results may arrive out of order; an older miss still counts but does not move the time
      // back.
      row->lastMissed = std::max(row->lastMissed, r.when);
    } else {
      row->timesRight = SaturatingSum(row->timesRight, 1);
    }
  }
}

std::string UtcNowIso8601() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  char text[32];
  // Fixed-width UTC fields from year down to second make text order the same as time order, and
  // the first ten characters pass IsTimeStamp.
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace nurariko
