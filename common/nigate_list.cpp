#include "common/nigate_list.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <numeric>
#include <unordered_map>

#include "common/encoding.h"
#include "common/files.h"
#include "common/split.h"

namespace nurariko {
namespace {

constexpr std::string_view kHeader = "idiom\treading\tmeaning\ttimes_missed\ttimes_right\tlast_missed";
constexpr std::size_t kFields = 6;

std::string Escape(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (const char c : field) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

std::optional<std::string> Unescape(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\') {
      out += field[i];
      continue;
    }
    if (++i == field.size()) return std::nullopt;
    switch (field[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      default: return std::nullopt;
    }
  }
  return out;
}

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
  for (std::size_t i = 0; i < 10; ++i) {
    const bool dash = i == 4 || i == 7;
    if (dash ? text[i] != '-' : (text[i] < '0' || text[i] > '9')) return false;
  }
  return true;
}

std::optional<NigateEntry> ParseRow(std::string_view line) {
  const auto fields = SplitOn(line, '\t');
  if (fields.size() != kFields) return std::nullopt;
  std::string text[3];
  for (std::size_t i = 0; i < 3; ++i) {
    auto unescaped = Unescape(fields[i]);
    if (!unescaped) return std::nullopt;
    text[i] = std::move(*unescaped);
  }
  const auto missed = ParseCount(fields[3]);
  const auto right = ParseCount(fields[4]);
  if (text[0].empty() || !missed || !right || !IsTimeStamp(fields[5])) return std::nullopt;
  return NigateEntry{std::move(text[0]), std::move(text[1]), std::move(text[2]), *missed, *right,
                     std::string(fields[5])};
}

std::uint32_t SaturatingSum(std::uint32_t a, std::uint32_t b) {
  return b > UINT32_MAX - a ? UINT32_MAX : a + b;
}

// Finds rows by idiom text; the list keeps its order.
class RowIndex {
 public:
  explicit RowIndex(std::vector<NigateEntry>& entries) : entries_(entries) {
    for (std::size_t i = 0; i < entries.size(); ++i) rows_.emplace(entries[i].idiom, i);
  }
  NigateEntry* Find(const std::string& idiom) {
    const auto it = rows_.find(idiom);
    return it == rows_.end() ? nullptr : &entries_[it->second];
  }
  NigateEntry& Add(NigateEntry entry) {
    rows_.emplace(entry.idiom, entries_.size());
    return entries_.emplace_back(std::move(entry));
  }

 private:
  std::vector<NigateEntry>& entries_;
  std::unordered_map<std::string, std::size_t> rows_;
};

}  // namespace

std::optional<std::vector<NigateEntry>> ParseNigateList(std::string_view bytes) {
  const std::string text = DecodeTextFile(bytes);
  std::vector<NigateEntry> entries;
  RowIndex index(entries);
  bool header = true;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    start = end + 1;
    // A line end of CR LF from an editor on another system; escaped text holds no raw CR.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (header) {
      if (line != kHeader) return std::nullopt;
      header = false;
      continue;
    }
    if (line.empty()) continue;
    auto row = ParseRow(line);
    if (!row) return std::nullopt;
    if (NigateEntry* same = index.Find(row->idiom)) {
      same->timesMissed = SaturatingSum(same->timesMissed, row->timesMissed);
      same->timesRight = SaturatingSum(same->timesRight, row->timesRight);
      same->lastMissed = std::max(same->lastMissed, row->lastMissed);
    } else {
      index.Add(std::move(*row));
    }
  }
  if (header) return std::nullopt;
  return entries;
}

std::string FormatNigateList(const std::vector<NigateEntry>& entries) {
  std::string out(kHeader);
  out += '\n';
  for (const auto& e : entries) {
    out += Escape(e.idiom) + '\t' + Escape(e.reading) + '\t' + Escape(e.meaning) + '\t';
    out += std::to_string(e.timesMissed) + '\t' + std::to_string(e.timesRight) + '\t' + Escape(e.lastMissed) + '\n';
  }
  return out;
}

std::vector<NigateEntry> ReadNigateFile(const std::string& path) {
  const auto bytes = ReadFileBounded(path, kTextFileCap);
  if (!bytes) return {};
  auto entries = ParseNigateList(*bytes);
  return entries ? std::move(*entries) : std::vector<NigateEntry>{};
}

void CapNigateList(std::vector<NigateEntry>& entries) {
  if (entries.size() <= kNigateMaxRows) return;
  std::vector<std::size_t> order(entries.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return entries[a].lastMissed < entries[b].lastMissed; });
  std::vector<bool> dropped(entries.size(), false);
  for (std::size_t i = 0; i < entries.size() - kNigateMaxRows; ++i) dropped[order[i]] = true;
  std::vector<NigateEntry> kept;
  kept.reserve(kNigateMaxRows);
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (!dropped[i]) kept.push_back(std::move(entries[i]));
  entries = std::move(kept);
}

void ApplyStudyResults(std::vector<NigateEntry>& entries, const std::vector<StudyResult>& results) {
  RowIndex index(entries);
  for (const auto& r : results) {
    NigateEntry* row = index.Find(r.idiom);
    if (!row) row = &index.Add(NigateEntry{r.idiom, {}, {}, 0, 0, {}});
    row->reading = r.reading;
    row->meaning = r.meaning;
    if (r.kind == StudyResult::Kind::Missed) {
      row->timesMissed = SaturatingSum(row->timesMissed, 1);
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
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace nurariko
