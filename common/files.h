// File-system helpers shared by both programs.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct stat;

namespace nurariko {

// Folder of the running executable with a trailing '/'.
std::string AppDir();

bool FileExists(const std::string& path);    // a regular file (or link to one)
bool FolderExists(const std::string& path);  // a directory (or link to one)
// Case-insensitive lookup of a file name inside a folder; the real path, or nothing.
std::optional<std::string> FindFileNoCase(const std::string& folder, std::string_view name);

// Anything at all at the path: a file, a folder, a FIFO, a link (even dangling).
bool SomethingExistsAt(const std::string& path);
// The settings file in the player's folder, found in any letter case; where a
// new one goes when there is none.
std::string SettingsFilePath(const std::string& userDataDir);

// The whole of a regular file, or nothing when it cannot be opened or read.
// Unbounded: for tools and tests; the programs use the bounded readers below.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Bounded reading of files that come from outside the program. Only regular
// files (after links) are read, opened non-blocking, so a FIFO, a device or a
// folder counts as unreadable, like a missing file, and nothing ever waits.
// Cap for the text files the player may edit (questions file, profile files).
inline constexpr std::size_t kTextFileCap = std::size_t(16) << 20;
// A read-only descriptor of a regular file, or -1 (errno set).
int OpenRegularFile(const std::string& path);
// The whole file when it holds at most maxBytes; nothing when it is larger.
std::optional<std::string> ReadFileBounded(const std::string& path, std::size_t maxBytes);
// Why ReadFileBounded(path, maxBytes) gave nothing for a file that is there:
// EFBIG for a regular file larger than maxBytes, else the system's reason.
int ReadFailure(const std::string& path, std::size_t maxBytes);
// At most the first maxBytes of the file, whatever its length.
std::optional<std::string> ReadFilePrefix(const std::string& path, std::size_t maxBytes);
// Writes a temporary file of a fresh name in the same folder, flushes it to
// disk and renames it over `path`: readers see the old file or the new one,
// never a torn one. A symbolic link is written through: its target is
// replaced in the target's folder and the link stays. The new file keeps the
// old one's permissions, and its owner and group where the writer may set
// them. An existing file that is not a regular file, whose owner read or
// write permission bit is off (whoever runs the program, root too), or that
// the user cannot both read and write, is refused and left as it is.
// Throws std::system_error naming the file and the reason on failure.
void WriteFileAtomically(const std::string& path, std::string_view bytes);
// The folder of a path ("." for a bare name).
std::string FolderOfPath(const std::string& path);
// The folder's owner turned its owner write bit off: nothing is made,
// replaced or removed in it, whoever runs the program (root too).
bool FolderMadeReadOnly(const struct stat& folder);
// A file root makes in a user's folder (`fd`, open on `path`) goes to the
// folder's owner and group, so that the player's next run can still write it.
void AdoptFolderOwner(int fd, const std::string& path);

// Marks a folder whose programs keep the player's files in data/ beside them:
// the build writes it into the build tree; a portable copy may carry it.
inline constexpr const char* kPortableMarker = "nurariko-portable";

// Where the player's own files live (record1.dat, tuika.ini, settei.ini,
// 追加問題.txt): appDir + "data/" when it is writable and appDir holds the
// marker, or (for a user other than root) data/ belongs to the user running
// the program; otherwise $XDG_DATA_HOME/nurariko/data/ (default
// ~/.local/share/nurariko/data/), created on first use. Trailing '/'.
std::string UserDataDir(const std::string& appDir);

}  // namespace nurariko
