/*
 * Builds an archive from the files named on the command line. The inputs are all read and checked
 * for clashing names before the output is written, so an unreadable file or a duplicate leaves an
 * existing archive as it was. Entries are handed to the writer in command-line order.
 */
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string_view>

#include "common/files.h"
#include "game/archive/qda.h"
#include "tools/qdatool/commands.h"
#include "tools/qdatool/names.h"

namespace nurariko::qdatool {
namespace {

QdaInput ReadInput(const std::string& path) {
  std::optional<std::string> contents = ReadWholeFile(path);
  if (!contents) throw std::runtime_error("cannot read '" + path + "'");
  auto bytes = std::as_bytes(std::span(*contents));
  // The directory part is dropped, so art/a.bmp and old/a.bmp both become a.bmp and clash.
  return {FileNameToArchive(std::filesystem::path(path).filename().string()), {bytes.begin(), bytes.end()}};
}

// The reader ignores letter case and returns the first match, so a second
// file of the same name would be packed but never found.
void RefuseDuplicateNames(const std::vector<QdaInput>& inputs) {
  std::set<std::string> seen;
  for (const QdaInput& input : inputs) {
    // The second member of insert's result is false when the folded name is already in the set.
    if (!seen.insert(FoldQdaName(input.name)).second) {
      throw std::runtime_error("two files named '" + PrintableName(input.name) +
                               "' (letter case is ignored)");
    }
  }
}

}  // namespace

int PackCommand(const std::vector<std::string>& args) {
  if (args.empty()) return kUsage;
  const std::string& out = args[0];
  bool pairCoded = true;
  std::vector<std::string> files;
  for (std::size_t i = 1; i < args.size(); ++i) {
    // The option may stand anywhere after the output name and applies to the whole archive.
    if (args[i] == "--stored") {
      pairCoded = false;
    } else {
      files.push_back(args[i]);
    }
  }
  if (files.empty()) return kUsage;

  std::vector<QdaInput> inputs;
  inputs.reserve(files.size());
  for (const std::string& file : files) inputs.push_back(ReadInput(file));
  RefuseDuplicateNames(inputs);
  std::vector<std::byte> archive = WriteQdaArchive(inputs, pairCoded);
  WriteFileAtomically(out, std::string_view(reinterpret_cast<const char*>(archive.data()), archive.size()));
  return kOk;
}

}  // namespace nurariko::qdatool
