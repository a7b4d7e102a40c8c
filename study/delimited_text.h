// Comma- and tab-separated text as spreadsheets and flashcard programs write
// it: fields quoted with '"' as RFC 4180 describes, quotes inside doubled.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nurariko {

using TextTable = std::vector<std::vector<std::string>>;

// Records end at CR LF, LF or CR outside quotes; a quoted field may hold the
// separator, line breaks and doubled quotes. Empty records are skipped.
TextTable ParseDelimited(std::string_view text, char separator);
// ',' or '\t', whichever the first line holds more of (',' on a tie).
char GuessSeparator(std::string_view text);

// One CSV record ending in CR LF; a field holding a comma, a quote or a line
// break is quoted.
std::string CsvRecord(const std::vector<std::string>& fields);

}  // namespace nurariko
