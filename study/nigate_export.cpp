#include "study/nigate_export.h"

#include "common/iso_time.h"
#include "study/delimited_text.h"

namespace nurariko {
namespace {

// Flashcard programs read the fields as HTML; a tab or line break would end
// the field or the card.
std::string Html(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '\t':
        out += ' ';
        break;
      case '\r':
        break;
      case '\n':
        out += "<br>";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// A time the record could not read is passed on as it stands.
std::string LocalTimeOf(const std::string& utc) {
  const auto when = ParseUtcIso8601(utc);
  return when ? LocalSpreadsheetTime(*when) : utc;
}

}  // namespace

std::string NigateCsv(const std::vector<NigateEntry>& entries) {
  // The byte-order mark tells a Japanese spreadsheet the text is UTF-8, not Shift-JIS.
  std::string out = "\xEF\xBB\xBF";
  out += CsvRecord({"四字熟語", "読み", "意味", "間違えた回数", "正解した回数", "最後に間違えた日時"});
  for (const auto& e : entries)
    out += CsvRecord({e.idiom, e.reading, e.meaning, std::to_string(e.timesMissed),
                      std::to_string(e.timesRight), LocalTimeOf(e.lastMissed)});
  return out;
}

std::string NigateFlashcards(const std::vector<NigateEntry>& entries) {
  std::string out;
  for (const auto& e : entries)
    out += Html(e.idiom) + '\t' + Html(e.reading) + "<br>" + Html(e.meaning) + '\n';
  return out;
}

}  // namespace nurariko
