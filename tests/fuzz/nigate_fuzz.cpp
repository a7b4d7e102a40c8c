// Any bytes as the old study list, nigate.tsv: the rows read are written back
// and read again as the very same rows, with no line set aside.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/nigate_list.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const nurariko::NigateList list = nurariko::ParseNigateList(bytes);
  const nurariko::NigateList again = nurariko::ParseNigateList(nurariko::FormatNigateList(list.entries));
  if (again.entries != list.entries || !again.badLines.empty()) std::abort();
  return 0;
}
