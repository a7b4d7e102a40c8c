// The rules follow the Windows profile functions: lines are trimmed, "[name]"
// opens a section, "key=value" gives a value, anything else is kept but never
// matches. Names match without regard to ASCII letter case and the first of
// duplicates wins. New files and new lines get "\r\n" unless the file already
// uses another line end, so a file stays readable by the Windows programs.
#include "common/profile_file.h"

#include <cerrno>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "common/ascii_case.h"
#include "common/encoding.h"
#include "common/file_error.h"
#include "common/file_lock.h"
#include "common/files.h"

namespace nurariko {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kSpaces = " \t\v\f";

struct Line {
  std::string_view text;  // without its line end
  std::string_view end;   // "\r\n", "\n", "\r" or empty for a last line without one
};

std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t stop = text.find_first_of("\r\n", start);
    if (stop == std::string_view::npos) {
      lines.push_back({text.substr(start), {}});
      break;
    }
    const std::size_t endLength = text.compare(stop, 2, "\r\n") == 0 ? 2 : 1;
    lines.push_back({text.substr(start, stop - start), text.substr(stop, endLength)});
    start = stop + endLength;
  }
  return lines;
}

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(kSpaces);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kSpaces) - first + 1);
}

// The name of a section header line, or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line);
  if (!line.starts_with('[')) return std::nullopt;
  const auto close = line.rfind(']');
  if (close == std::string_view::npos) return std::nullopt;
  return line.substr(1, close - 1);
}

struct KeyLine {
  std::string_view name;
  std::string_view value;   // trimmed, quotes still on
  std::size_t valueOffset;  // where the value starts in the line
};

std::optional<KeyLine> ParseKey(std::string_view line) {
  const auto equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::string_view value = Trim(line.substr(equals + 1));
  const auto valueStart = line.find_first_not_of(kSpaces, equals + 1);
  return KeyLine{Trim(line.substr(0, equals)), value, value.empty() ? line.size() : valueStart};
}

// Lines [begin, end) of the first section of that name, header excluded.
struct SectionRange {
  std::size_t header, begin, end;
};

std::optional<SectionRange> FindSection(const std::vector<Line>& lines, std::string_view section) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto name = SectionName(lines[i].text);
    if (!name || !EqualNoCase(*name, section)) continue;
    std::size_t end = i + 1;
    while (end < lines.size() && !SectionName(lines[end].text)) ++end;
    return SectionRange{i, i + 1, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> FindKey(const std::vector<Line>& lines, const SectionRange& range,
                                   std::string_view key) {
  for (std::size_t i = range.begin; i < range.end; ++i) {
    const auto parsed = ParseKey(lines[i].text);
    if (parsed && EqualNoCase(parsed->name, key)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> LookUp(const std::string& path, std::string_view section, std::string_view key) {
  // Too big, not a regular file or unreadable: read as a missing file.
  const auto bytes = ReadFileBounded(path, kTextFileCap);
  if (!bytes) return std::nullopt;
  return ProfileValue(*bytes, section, key);
}

void RejectLineBreaks(std::string_view text, const std::string& path) {
  // A line break would split the entry and corrupt the lines after it.
  if (text.find_first_of("\r\n") != std::string_view::npos)
    ThrowFileError(FileAction::Write, path, FileRefusal::LineBreakInText);
}

std::string Join(const std::vector<Line>& lines) {
  std::string out;
  for (const Line& line : lines) {
    out += line.text;
    out += line.end;
  }
  return out;
}

}  // namespace

std::optional<std::string> ProfileValue(std::string_view bytes, std::string_view section,
                                        std::string_view key) {
  const std::string text = DecodeTextFile(bytes);
  const auto lines = SplitLines(text);
  const auto range = FindSection(lines, section);
  if (!range) return std::nullopt;
  const auto index = FindKey(lines, *range, key);
  if (!index) return std::nullopt;
  std::string_view value = ParseKey(lines[*index].text)->value;
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    value = value.substr(1, value.size() - 2);
  return std::string(value);
}

std::string ProfileFile::ReadString(std::string_view section, std::string_view key,
                                    std::string_view def) const {
  return LookUp(path_, section, key).value_or(std::string(def));
}

std::int32_t ProfileFile::ReadInteger(std::string_view section, std::string_view key,
                                      std::int32_t def) const {
  const auto text = LookUp(path_, section, key);
  if (!text) return def;
  // Leading digits count and the rest is ignored ("12abc" is 12), as the
  // Windows reader does; no digits at all, or a number beyond 32 bits, gives def.
  return ProfileInteger(*text, def);
}

std::int32_t ProfileInteger(std::string_view text, std::int32_t def) {
  std::string_view s = Trim(text);
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  std::int64_t value = 0;
  std::size_t digits = 0;
  while (digits < s.size() && s[digits] >= '0' && s[digits] <= '9') {
    value = value * 10 + (s[digits] - '0');
    if (value > std::int64_t{INT32_MAX} + 1) return def;
    ++digits;
  }
  if (digits == 0) return def;
  if (negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN) return def;
  return std::int32_t(value);
}

bool ProfileFile::KeyExists(std::string_view section, std::string_view key) const {
  return LookUp(path_, section, key).has_value();
}

namespace {

// The lines with one key set; `keep` owns the new texts the lines point into.
void SetKey(std::vector<Line>& lines, std::string_view newline, const ProfileEntry& entry,
            std::vector<std::string>& keep) {
  const auto own = [&](std::string text) -> std::string_view {
    keep.push_back(std::move(text));
    return keep.back();
  };
  const auto insertAfter = [&](std::size_t index, std::string_view text) {
    if (lines[index].end.empty()) lines[index].end = newline;
    lines.insert(lines.begin() + std::ptrdiff_t(index) + 1, Line{text, newline});
  };
  std::string keyLine = std::string(entry.key) + "=" + std::string(entry.value);
  if (const auto range = FindSection(lines, entry.section)) {
    if (const auto index = FindKey(lines, *range, entry.key)) {
      // Only the value changes; the key's own spelling and spacing stay.
      const std::string_view line = lines[*index].text;
      lines[*index].text =
          own(std::string(line.substr(0, ParseKey(line)->valueOffset)) + std::string(entry.value));
    } else {
      // After the section's last non-blank line, so blank separators stay before the next section.
      std::size_t last = range->header;
      for (std::size_t i = range->begin; i < range->end; ++i)
        if (!Trim(lines[i].text).empty()) last = i;
      insertAfter(last, own(std::move(keyLine)));
    }
    return;
  }
  if (!lines.empty() && lines.back().end.empty()) lines.back().end = newline;
  // Built piece by piece: GCC 12 takes "[" + std::string(section) for an overlapping copy (-Wrestrict).
  std::string header;
  header.push_back('[');
  header.append(entry.section).push_back(']');
  lines.push_back(Line{own(std::move(header)), newline});
  lines.push_back(Line{own(std::move(keyLine)), newline});
}

}  // namespace

void ProfileFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  const ProfileEntry entry{section, key, value};
  WriteEntries(std::span(&entry, 1));
}

void ProfileFile::WriteEntries(std::span<const ProfileEntry> entries) {
  for (const ProfileEntry& entry : entries) {
    RejectLineBreaks(entry.section, path_);
    RejectLineBreaks(entry.key, path_);
    RejectLineBreaks(entry.value, path_);
  }

  // Another program (the game, the settings program) may change other keys meanwhile.
  const FileLock lock(path_, lockPatience_);
  const std::optional<std::string> existing = ReadFileBounded(path_, kTextFileCap);
  // Rewriting a file that could not be read would drop everything it holds.
  if (!existing && SomethingExistsAt(path_))
    ThrowFileError(FileAction::Write, path_, FileRefusal::ExistingUnreadable);
  const std::string joined = WithProfileValues(existing.value_or(std::string()), entries);
  // The reader's cap holds for what we write too, or the next read would lose it all.
  if (joined.size() > kTextFileCap) ThrowFileError(FileAction::Write, path_, EFBIG);
  WriteFileAtomically(path_, joined);
}

std::string WithProfileValues(std::string_view bytes, std::span<const ProfileEntry> entries) {
  const bool bom = bytes.starts_with(kBom) && IsValidUtf8(bytes);
  const std::string text = DecodeTextFile(bytes);
  std::vector<Line> lines = SplitLines(text);

  std::string_view newline = "\r\n";
  for (const Line& line : lines) {
    if (!line.end.empty()) {
      newline = line.end;
      break;
    }
  }
  // Reserved up front (two new lines at most per key): the strings never move under the views.
  std::vector<std::string> keep;
  keep.reserve(2 * entries.size());
  for (const ProfileEntry& entry : entries) SetKey(lines, newline, entry, keep);
  return (bom ? std::string(kBom) : std::string()) + Join(lines);
}

std::string WithProfileValue(std::string_view bytes, std::string_view section, std::string_view key,
                             std::string_view value) {
  const ProfileEntry entry{section, key, value};
  return WithProfileValues(bytes, std::span(&entry, 1));
}

void ProfileFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
  WriteString(section, key, std::to_string(value));
}

}  // namespace nurariko
