/*
 * Rewrites the list file as one locked cycle of read, change, cap and replace, and keeps the lines
 * that could not be parsed in a second file. UpdateNigateFile drives the cycle, and SetAside must
 * finish before the list is replaced, because the replacement no longer holds those lines. A
 * failure throws and ends the cycle at that step.
 */
#include "common/nigate_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "common/file_error.h"
#include "common/file_lock.h"
#include "common/files.h"

namespace nurariko {
namespace {

// Appended, never rewritten: what was set aside before stays as it is.
void SetAside(const std::string& path, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + '\n';
  // O_NONBLOCK keeps the open from waiting when the path is a pipe without a reader; the check
  // below then turns away whatever is not a regular file.
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  if (fd < 0) ThrowFileError(FileAction::Write, path, errno);
  struct stat st;
  // The owner's permission bits are tested here because a privileged process can open a file in
  // spite of them.
  int error = ::fstat(fd, &st) != 0                                        ? errno
              : !S_ISREG(st.st_mode)                                       ? EINVAL
              : (st.st_mode & S_IWUSR) == 0 || (st.st_mode & S_IRUSR) == 0 ? EACCES
                                                                           : 0;
  if (error == 0) AdoptFolderOwner(fd, path);
  for (std::string_view rest = bytes; error == 0 && !rest.empty();) {
    // A write may take only part of the bytes, so the rest goes round again, as it does after an
    // interrupting signal.
    const ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n < 0 && errno != EINTR) error = errno;
    if (n > 0) rest.remove_prefix(std::size_t(n));
  }
  // The lines must be on disk before the caller replaces the list that still holds them.
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) ThrowFileError(FileAction::Write, path, error);
}

}  // namespace

std::size_t UpdateNigateFile(const std::string& path,
                             const std::function<void(std::vector<NigateEntry>&)>& change) {
  const FileLock lock(path);
  auto list = ReadNigateFile(path);
  // ReadNigateFile leaves its reason in errno, so no other call may come between.
  if (!list) ThrowFileError(FileAction::Read, path, errno);
  if (!list->badLines.empty()) SetAside(path + kNigateSetAsideSuffix, list->badLines);
  change(list->entries);
  CapNigateList(list->entries);
  WriteFileAtomically(path, FormatNigateList(list->entries));
  return list->badLines.size();
}

std::size_t CountSetAsideLines(const std::string& path) {
  // A set-aside line holds no line break of its own, so newlines count lines.
  const auto bytes = ReadFilePrefix(path + kNigateSetAsideSuffix, kNigateFileCap);
  return bytes ? std::size_t(std::count(bytes->begin(), bytes->end(), '\n')) : 0;
}

}  // namespace nurariko
