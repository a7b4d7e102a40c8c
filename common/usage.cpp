/*
 * Finds a help request among the arguments and prints the usage, leaving the exit to the caller.
 */
#include "common/usage.h"

#include <cstdio>
#include <cstring>

namespace nurariko {

bool HelpAsked(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
  return false;
}

void PrintUsage(const char* argv0, const char* synopsis, const char* options) {
  // bin/nurariko prints as nurariko; without a slash argv0 stands whole.
  const char* slash = std::strrchr(argv0, '/');
  std::printf("使い方：%s %s\n%s\n", slash ? slash + 1 : argv0, synopsis, options);
}

}  // namespace nurariko
