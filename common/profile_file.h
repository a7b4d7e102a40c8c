// Windows-style profile (INI) files: data/settei.ini and data/tuika.ini.
// Sections and keys match without regard to letter case; the first of
// duplicate sections or keys wins. A missing key gives the default, a present
// empty value the empty text. Text is UTF-8 on disk (read as CP932 when the
// file is not valid UTF-8). Every write replaces the file atomically and
// changes nothing but the one key; a new section goes at the end. New lines
// take the line end the file already uses, "\r\n" in a new file. Keys and
// values are read trimmed, a value without one pair of surrounding double
// quotes; integers are their leading decimal digits ("12abc" reads as 12).
// A file above kTextFileCap, or one that is no regular file, reads as missing.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/file_lock.h"

namespace nurariko {

// One key to write: WriteEntries puts several in one replacement of the file.
struct ProfileEntry {
  std::string_view section, key, value;
};

class ProfileFile {
 public:
  // A write waits at most `lockPatience` for another program's lock on the
  // file (kNoWait on the game's or a window's thread), then throws.
  explicit ProfileFile(std::string path, std::chrono::milliseconds lockPatience = kLockPatience)
      : path_(std::move(path)), lockPatience_(lockPatience) {}
  const std::string& Path() const { return path_; }

  std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
  // Decimal text; anything else (or a missing key) gives def.
  std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t def) const;
  bool KeyExists(std::string_view section, std::string_view key) const;

  // Creates the file, section or key as needed. Throws std::runtime_error
  // with a readable message when the file cannot be written, when an existing
  // file cannot be read (too big, not a regular file, no permission), or when
  // a section, key or value holds a line break (it would corrupt the file).
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
  // All the keys in one replacement of the file: all are written or none.
  void WriteEntries(std::span<const ProfileEntry> entries);

 private:
  std::string path_;
  std::chrono::milliseconds lockPatience_;
};

// The same rules on a file's bytes, as the class reads and writes them.
// The value of the key (trimmed, without surrounding quotes), nothing when
// the section or key is missing.
std::optional<std::string> ProfileValue(std::string_view bytes, std::string_view section,
                                        std::string_view key);
// The leading decimal digits of a value, def when there are none or the
// number is beyond 32 bits.
std::int32_t ProfileInteger(std::string_view text, std::int32_t def);
// The file's bytes with the key set to `value` and nothing else changed.
// The caller refuses line breaks in section, key and value.
std::string WithProfileValue(std::string_view bytes, std::string_view section, std::string_view key,
                             std::string_view value);
// The same with several keys set in turn, as WriteEntries writes them.
std::string WithProfileValues(std::string_view bytes, std::span<const ProfileEntry> entries);

}  // namespace nurariko
