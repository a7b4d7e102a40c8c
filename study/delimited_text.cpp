/*
 * Splits separated text into records in one pass over its bytes, and writes single records back
 * with the same quoting. The reader carries its state from byte to byte: an open quote, the field
 * being built and whether the record has begun. GuessSeparator's answer can serve as
 * ParseDelimited's separator.
 */
#include "study/delimited_text.h"

#include <algorithm>

namespace nurariko {

TextTable ParseDelimited(std::string_view text, char separator, std::size_t maxFields) {
  TextTable table;
  std::vector<std::string> record;
  std::string field;
  bool quoted = false;     // inside a quoted field
  bool fieldUsed = false;  // the record has begun
  const auto endField = [&] {
    if (record.size() < maxFields) record.push_back(std::move(field));
    // Also empties a field past the cap, which was never moved out.
    field.clear();
  };
  const auto endRecord = [&] {
    // A blank line leaves fieldUsed false and adds nothing, while "a," ends as two fields, the
    // second empty.
    if (fieldUsed) {
      endField();
      table.push_back(std::move(record));
    }
    record.clear();
    fieldUsed = false;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c != '"') {
        field += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else {
        quoted = false;
      }
      continue;
    }
    // Only a quote at the start of a field opens quoting; in ab"c it is plain text.
    if (c == '"' && field.empty()) {
      quoted = fieldUsed = true;
    } else if (c == separator) {
      fieldUsed = true;
      endField();
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      endRecord();
    } else {
      field += c;
      fieldUsed = true;
    }
  }
  endRecord();
  return table;
}

char GuessSeparator(std::string_view text) {
  const std::string_view first = text.substr(0, text.find_first_of("\r\n"));
  return std::count(first.begin(), first.end(), '\t') > std::count(first.begin(), first.end(), ',') ? '\t'
                                                                                                    : ',';
}

std::string CsvRecord(const std::vector<std::string>& fields) {
  std::string out;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    const std::string& f = fields[i];
    if (f.find_first_of(",\"\r\n") == std::string::npos) {
      out += f;
      continue;
    }
    // For example, a"b is written as "a""b".
    out += '"';
    for (const char c : f) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    out += '"';
  }
  return out + "\r\n";
}

}  // namespace nurariko
