// Any bytes as a settings file: reading never fails, and a value written
// reads back as written while the other keys keep their values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "common/profile_file.h"
#include "tests/common/temp_folder.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One folder for the whole run, removed when the program ends.
  static const nurariko::testing::TempFolder folder("profile-fuzz");
  static const std::string path = folder / "settei.ini";
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  nurariko::ProfileFile file(path);
  const std::string fontBefore = file.ReadString("Font", "Name", "default");
  const std::int32_t modeBefore = file.ReadInteger("BGM", "Settei", 0);
  (void)file.KeyExists("bgm", "musicname");
  try {
    file.WriteString("BGM", "MusicFolda", "/home/player/音楽");
  } catch (const std::exception&) {
    return 0;  // refused writes (line breaks in names) leave the file alone
  }
  if (file.ReadString("BGM", "MusicFolda", "") != "/home/player/音楽") std::abort();
  if (file.ReadString("Font", "Name", "default") != fontBefore) std::abort();
  if (file.ReadInteger("BGM", "Settei", 0) != modeBefore) std::abort();
  return 0;
}
