// A fresh folder for one test, removed with everything in it afterwards.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace nurariko::testing {

// A new folder under the system's temporary folder whose name no other
// process (another build tree's tests running at the same time) can share.
inline std::filesystem::path MakeUniqueTempDir(const std::string& tag) {
  std::string pattern = (std::filesystem::temp_directory_path() / ("nurariko-" + tag + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder like " + pattern);
  return pattern;
}

class TempFolder {
 public:
  explicit TempFolder(const std::string& tag = "test") : path_(MakeUniqueTempDir(tag)) {}
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The folder with a trailing '/'.
  std::string Dir() const { return path_.string() + "/"; }
  std::string operator/(const std::string& name) const { return Dir() + name; }

  // Writes the bytes, creating folders on the way.
  std::string Write(const std::string& name, const std::string& bytes) const {
    const auto file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return file.string();
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path path_;
};

}  // namespace nurariko::testing
