// Comma- and tab-separated text as spreadsheets and flashcard programs write
// it: fields quoted with '"' as RFC 4180 describes, quotes inside doubled.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nurariko {

using TextTable = std::vector<std::vector<std::string>>;

// Far more columns than any table of idioms has; fields past it are dropped,
// so that a line of a million separators costs no million fields.
inline constexpr std::size_t kDelimitedFieldCap = 64;

// Records end at CR LF, LF or CR outside quotes; a quoted field may hold the
// separator, line breaks and doubled quotes. Empty records are skipped; a
// record keeps at most its first `maxFields` fields.
TextTable ParseDelimited(std::string_view text, char separator, std::size_t maxFields = kDelimitedFieldCap);
// ',' or '\t', whichever the first line holds more of (',' on a tie).
char GuessSeparator(std::string_view text);

// One CSV record ending in CR LF; a field holding a comma, a quote or a line
// break is quoted.
std::string CsvRecord(const std::vector<std::string>& fields);

}  // namespace nurariko
