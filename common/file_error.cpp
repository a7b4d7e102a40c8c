/*
 * Turns the programs' own refusals and the system's error numbers into one exception type, and
 * that exception into Japanese text for the player. The ThrowFileError functions wrap a number or
 * a refusal in an error_code, whose category records which of the two it is. FileFailureReason
 * later uses that category to choose the table of sentences, and PlayerMessage puts the file's
 * name and path around the sentence. A new FileRefusal needs a text in both message() and
 * RefusalReason.
 */
#include "common/file_error.h"

#include <cerrno>
#include <cstring>

#include "common/files.h"

namespace nurariko {
namespace {

// Gives refusals their own category, so their values can overlap errno numbers without being
// confused with them. These English texts end up in what(); the player's sentences come from
// RefusalReason.
class RefusalCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "nurariko-file"; }
  std::string message(int value) const override {
    switch (FileRefusal(value)) {
      case FileRefusal::ExistingUnreadable:
        return "the existing file cannot be read";
      case FileRefusal::NotRegularFile:
        return "it is not a regular file";
      case FileRefusal::Protected:
        return "the owner's read or write permission is off";
      case FileRefusal::LineBreakInText:
        return "the text contains a line break";
      case FileRefusal::LinkInAnotherUsersFolder:
        return "a link in another user's folder is not written through";
      case FileRefusal::FolderReadOnly:
        return "the folder's owner made it read-only";
    }
    // Reached only by a value that is no enumerator, such as 0. Without a default label, compilers
    // can warn about an enumerator the switch lacks.
    return "refused";
  }
};

// Only the first half of what(): std::system_error adds a colon and the reason's message.
std::string TechnicalLine(FileAction action, const std::string& path) {
  return std::string(action == FileAction::Read ? "Cannot read " : "Cannot write ") + path;
}

// A path without a slash is returned whole; one that ends in a slash gives an empty name.
std::string FileName(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string RefusalReason(FileRefusal refusal) {
  switch (refusal) {
    case FileRefusal::ExistingUnreadable:
      return "今あるファイルを読み込めないため、中身を失わないよう書き換えませんでした。";
    case FileRefusal::NotRegularFile:
      return "普通のファイルではありません。";
    case FileRefusal::Protected:
      return "ファイルが書き換えられないよう保護されています。";
    case FileRefusal::LineBreakInText:
      return "書き込む文字に改行が含まれています。";
    case FileRefusal::LinkInAnotherUsersFolder:
      return "ほかのユーザのフォルダにあるリンクなので、リンク先には書き込みません。";
    case FileRefusal::FolderReadOnly:
      return "フォルダが読み取り専用にされています。";
  }
  return "書き込みを取りやめました。";
}

std::string SystemReason(int error, FileAction action) {
  const bool reading = action == FileAction::Read;
  switch (error) {
    case ENOENT:
      // A file that is there but cannot be opened is a link to nothing.
      return reading ? "リンク先のファイルがありません。" : "保存先のフォルダがありません。";
    case ENOTDIR:
      return "保存先のフォルダの途中にフォルダではないファイルがあります。";
    case EACCES:
    case EPERM:
      return reading ? "読み取りが許可されていません。" : "この場所に書き込む権限がありません。";
    case EROFS:
      return "読み取り専用の場所です。";
    case ENOSPC:
    case EDQUOT:
      return "ディスクの空きが足りません。";
    case EISDIR:
      return "同じ名前のフォルダがあります。";
    case EFBIG:
      // The shift turns bytes into whole MiB, rounding down: 4194304 >> 20 is 4.
      return "ファイルが大きすぎます（" + std::to_string(kTextFileCap >> 20) + " MiB まで）。";
    case EINVAL:
      return "普通のファイルではありません。";
    case ELOOP:
      return "リンクが輪になっていて、たどれません。";
    case ENAMETOOLONG:
      return "ファイルの名前が長すぎます。";
    case EMFILE:
    case ENFILE:
      return "開いているファイルが多すぎます。";
    case EIO:
      return reading ? "読み込み中にディスクのエラーが起きました。"
                     : "書き込み中にディスクのエラーが起きました。";
    case EBUSY:
    case ETXTBSY:
      return "ファイルがほかで使われています。";
    // On Linux this is the same number as EAGAIN, so a separate case for EAGAIN would not compile.
    case EWOULDBLOCK:  // a lock another program holds
      return "ほかのプログラムがこのファイルを使っています。しばらくしてから、もう一度お試しください。";
    default:
      // Beyond the common cases, the number and the system's own words in small print.
      return std::string(reading ? "読み込み中にエラーが起きました" : "書き込み中にエラーが起きました") +
             "（エラー番号 " + std::to_string(error) + ": " + std::strerror(error) + "）。";
  }
}

}  // namespace

const std::error_category& FileRefusalCategory() {
  // Error categories are equal only if they are the same object, so this single instance is what
  // every comparison relies on. It is built on the first call.
  static const RefusalCategory category;
  return category;
}

// Together with the is_error_code_enum specialization in the header, this lets a FileRefusal
// convert to std::error_code implicitly.
std::error_code make_error_code(FileRefusal refusal) { return {int(refusal), FileRefusalCategory()}; }

FileError::FileError(FileAction action, const std::string& path, std::error_code reason)
    : std::system_error(reason, TechnicalLine(action, path)), action_(action), path_(path) {}

// The caller hands over the number, so calls made between the failure and this throw cannot change
// it through errno.
void ThrowFileError(FileAction action, const std::string& path, int error) {
  throw FileError(action, path, std::error_code(error, std::generic_category()));
}

void ThrowFileError(FileAction action, const std::string& path, FileRefusal refusal) {
  throw FileError(action, path, make_error_code(refusal));
}

std::string FileFailureReason(const std::error_code& reason, FileAction action) {
  // The category must be tested before the value: 1 is ExistingUnreadable here but EPERM among
  // Linux error numbers.
  if (reason.category() == FileRefusalCategory()) return RefusalReason(FileRefusal(reason.value()));
  // On Linux both standard categories carry errno numbers, so one table serves them.
  if (reason.category() == std::generic_category() || reason.category() == std::system_category())
    return SystemReason(reason.value(), action);
  // Another category's numbers mean nothing to the errno table, so its own message is quoted
  // instead.
  return std::string(action == FileAction::Read ? "読み込み中にエラーが起きました"
                                                : "書き込み中にエラーが起きました") +
         "（" + reason.message() + "）。";
}

std::string FileFailureReason(int error, FileAction action) {
  return FileFailureReason(std::error_code(error, std::generic_category()), action);
}

std::string PlayerMessage(const std::exception& error) {
  // The pointer form of dynamic_cast gives null for other exception types, which then keep their
  // own text.
  const auto* file = dynamic_cast<const FileError*>(&error);
  if (!file) return error.what();
  const bool reading = file->Action() == FileAction::Read;
  // Three lines: what was not done to which file, the reason, and the full path.
  return "ファイル「" + FileName(file->Path()) + "」を" +
         (reading ? "読み込めませんでした。" : "保存できませんでした。") + "\n" +
         FileFailureReason(file->code(), file->Action()) + "\n" + file->Path();
}

}  // namespace nurariko
