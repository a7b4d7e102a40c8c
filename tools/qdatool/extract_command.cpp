/*
 * Unpacks one archive entry to a file or to standard output; the entry is loaded in full before
 * output begins, so a failed lookup writes nothing.
 */
#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "common/files.h"
#include "game/archive/qda.h"
#include "tools/qdatool/commands.h"
#include "tools/qdatool/names.h"

namespace nurariko::qdatool {
namespace {

// The reader names the id as it was passed, in Shift-JIS; the user gets it
// back as typed.
std::vector<std::byte> LoadEntry(const std::string& archive, const std::string& typed) {
  const std::string id = TypedNameToArchive(typed);
  try {
    return LoadQdaEntry(archive, id);
  } catch (const EQDAError& error) {
    std::string message = error.what();
    // The quoted id is swapped for the typed one; at + 1 steps past the opening quote, and a
    // message without the id passes on unchanged.
    if (std::size_t at = message.find("'" + id + "'"); at != std::string::npos)
      message.replace(at + 1, id.size(), typed);
    throw EQDAError(message);
  }
}

}  // namespace

int ExtractCommand(const std::vector<std::string>& args) {
  if (args.size() != 2 && args.size() != 3) return kUsage;
  std::vector<std::byte> bytes = LoadEntry(args[0], args[1]);
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (args.size() == 3) {
    WriteFileAtomically(args[2], text);
    return kOk;
  }
  // fwrite may do no more than fill the stdio buffer, so the flush is checked too, or a full disk
  // could go unnoticed.
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    throw std::runtime_error("cannot write to standard output");
  }
  return kOk;
}

}  // namespace nurariko::qdatool
