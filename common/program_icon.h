// Where a program's icon picture lies: beside the program in a build
// (data/icons/<name>-<size>.png), or in the desktop's icon theme folder where
// an installation puts it (share/icons/hicolor/<size>x<size>/apps/<name>.png).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace nurariko {

inline constexpr int kIconSizes[] = {48, 64, 128, 256};
// Read cap for an icon file: the largest, 256 x 256, is far below it even uncompressed.
inline constexpr std::size_t kIconFileCap = std::size_t(1) << 20;

// Every icon file of the program that exists, smallest size first.
std::vector<std::string> ProgramIconFiles(const std::string& appDir, const std::string& name);

// The largest existing icon file of the program.
std::optional<std::string> LargestProgramIcon(const std::string& appDir, const std::string& name);

}  // namespace nurariko
