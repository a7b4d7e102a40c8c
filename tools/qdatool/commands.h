// The three commands of qdatool. Each returns the process exit code; errors
// from the archive or the files pass to the caller as exceptions.
#pragma once

#include <string>
#include <vector>

namespace nurariko::qdatool {

// Exit codes.
inline constexpr int kOk = 0;
inline constexpr int kFailed = 1;
inline constexpr int kUsage = 2;

int ListCommand(const std::vector<std::string>& args);
int ExtractCommand(const std::vector<std::string>& args);
int PackCommand(const std::vector<std::string>& args);

}  // namespace nurariko::qdatool
