// Why a file could not be read or written, and how each program says so to
// the player: one table of reasons in Japanese for the game, the settings
// program and the study book.
#pragma once

#include <exception>
#include <string>
#include <system_error>

namespace nurariko {

// Refusals of the programs' own, beside the system's error numbers.
enum class FileRefusal {
  ExistingUnreadable = 1,    // rewriting it would drop what it holds
  NotRegularFile,            // a folder, a device or a FIFO at the path
  Protected,                 // the player took the owner's write or read bit away
  LineBreakInText,           // a section, key or value would split its line
  LinkInAnotherUsersFolder,  // followed only by the folder's owner
  FolderReadOnly,            // the folder's owner took its write bit away
};
const std::error_category& FileRefusalCategory();
std::error_code make_error_code(FileRefusal refusal);

enum class FileAction { Read, Write };

// What the file helpers throw: the action, the file and the reason (a
// system error number or a FileRefusal). what() is the technical line
// ("Cannot write PATH: reason") for logs; players read PlayerMessage.
class FileError : public std::system_error {
 public:
  FileError(FileAction action, const std::string& path, std::error_code reason);
  FileAction Action() const { return action_; }
  const std::string& Path() const { return path_; }

 private:
  FileAction action_;
  std::string path_;
};

[[noreturn]] void ThrowFileError(FileAction action, const std::string& path, int error);
[[noreturn]] void ThrowFileError(FileAction action, const std::string& path, FileRefusal refusal);

// One Japanese sentence for why reading or writing failed: a system error
// number (generic category), a FileRefusal, or another category's number.
std::string FileFailureReason(const std::error_code& reason, FileAction action);
std::string FileFailureReason(int error, FileAction action);

// The message a player reads for an error that reached a window: for a
// FileError what was not done to which file (its name, then its path) and
// why; any other error's own text, which in these programs is Japanese.
std::string PlayerMessage(const std::exception& error);

}  // namespace nurariko

template <>
struct std::is_error_code_enum<nurariko::FileRefusal> : std::true_type {};
