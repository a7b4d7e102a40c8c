// Any bytes as a settings file, in memory: reading never fails, and a value
// written reads back as written while the other keys keep their values; the
// written file grows by no more than the new line and section (once read as
// UTF-8).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/encoding.h"
#include "common/profile_file.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

constexpr std::string_view kFolder = "/home/player/音楽";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using nurariko::ProfileValue;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto fontBefore = ProfileValue(bytes, "Font", "Name");
  const auto modeBefore = ProfileValue(bytes, "bgm", "SETTEI");
  if (modeBefore) (void)nurariko::ProfileInteger(*modeBefore, 0);

  const std::string written = nurariko::WithProfileValue(bytes, "BGM", "MusicFolda", kFolder);
  if (ProfileValue(written, "BGM", "MusicFolda") != std::string(kFolder)) std::abort();
  if (ProfileValue(written, "Font", "Name") != fontBefore) std::abort();
  if (ProfileValue(written, "bgm", "SETTEI") != modeBefore) std::abort();
  // A UTF-8 file grows by the key's line and a new section at most; a CP932
  // one is written as UTF-8, up to three bytes for each byte read.
  const std::size_t most = nurariko::IsValidUtf8(bytes) ? size : 3 * size;
  if (written.size() > most + 64) std::abort();
  return 0;
}
