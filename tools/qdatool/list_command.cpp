/*
 * Prints an archive's directory as tab-separated rows, after loading it whole so that a failed
 * load prints no header.
 */
#include <cstdio>

#include "game/archive/qda.h"
#include "tools/qdatool/commands.h"
#include "tools/qdatool/names.h"

namespace nurariko::qdatool {

int ListCommand(const std::vector<std::string>& args) {
  if (args.size() != 1) return kUsage;
  QdaDirectory directory = LoadQdaDirectory(args[0]);
  std::printf("name\tstored\tunpacked\n");
  for (const QdaEntryInfo& entry : directory.entries) {
    // In an archive that is not pair-coded, the unpacked size serves as the stored size.
    std::int32_t stored = directory.pairCoded ? entry.packedSize : entry.unpackedSize;
    std::printf("%s\t%d\t%d\n", PrintableName(entry.name).c_str(), stored, entry.unpackedSize);
  }
  return kOk;
}

}  // namespace nurariko::qdatool
