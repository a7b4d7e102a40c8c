// Any bytes as a CSV or TSV file to import: each record read, written back as
// CSV and read again, gives the same fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "study/delimited_text.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const nurariko::TextTable table = nurariko::ParseDelimited(text, nurariko::GuessSeparator(text));
  std::string csv;
  nurariko::TextTable kept;
  for (const auto& record : table) {
    // A record of one empty field is an empty line, which the reader skips.
    if (record.size() == 1 && record[0].empty()) continue;
    csv += nurariko::CsvRecord(record);
    kept.push_back(record);
  }
  if (nurariko::ParseDelimited(csv, ',') != kept) std::abort();
  return 0;
}
