// qdatool list A.qda | extract A.qda NAME [OUT] | pack OUT.qda [--stored] FILE...
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "tools/qdatool/commands.h"

namespace {

constexpr const char* kUsageText =
    "usage: qdatool list ARCHIVE.qda\n"
    "       qdatool extract ARCHIVE.qda NAME [OUT]   (stdout without OUT)\n"
    "       qdatool pack OUT.qda [--stored] FILE...  (pair-coded unless --stored)\n"
    "Names are UTF-8 here and Shift-JIS in the archive; in NAME, \\xHH stands\n"
    "for a stored byte that is no Shift-JIS character and \\\\ for a backslash.\n";

}  // namespace

// Picks a command by argv[1] and passes it the words after that; the command's return value
// becomes the exit code, and an exception becomes a message on stderr and kFailed.
int main(int argc, char** argv) {
  using namespace nurariko::qdatool;
  if (argc < 2) {
    std::fputs(kUsageText, stderr);
    return kUsage;
  }
  const std::string command = argv[1];
  // With argc 2 the range is empty, and each of the three commands answers that with kUsage.
  const std::vector<std::string> args(argv + 2, argv + argc);
  try {
    // Starting from kUsage lets an unknown command fall through to the usage text after its own
    // message.
    int code = kUsage;
    if (command == "list") {
      code = ListCommand(args);
    } else if (command == "extract") {
      code = ExtractCommand(args);
    } else if (command == "pack") {
      code = PackCommand(args);
    } else {
      std::fprintf(stderr, "qdatool: unknown command '%s'\n", command.c_str());
    }
    if (code == kUsage) std::fputs(kUsageText, stderr);
    return code;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "qdatool %s: %s\n", command.c_str(), error.what());
    return kFailed;
  }
}
