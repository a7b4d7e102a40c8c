#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "common/files.h"
#include "game/archive/qda.h"
#include "tools/qdatool/commands.h"

namespace nurariko::qdatool {

int ExtractCommand(const std::vector<std::string>& args) {
  if (args.size() != 2 && args.size() != 3) return kUsage;
  std::vector<std::byte> bytes = LoadQdaEntry(args[0], args[1]);
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (args.size() == 3) {
    WriteFileAtomically(args[2], text);
    return kOk;
  }
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    throw std::runtime_error("cannot write to standard output");
  }
  return kOk;
}

}  // namespace nurariko::qdatool
