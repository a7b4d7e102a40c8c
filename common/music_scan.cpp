#include "common/music_scan.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <set>
#include <utility>

namespace nurariko {

namespace {

using FolderId = std::pair<dev_t, ino_t>;

// Walks the folder depth-first in readdir order and hands every music file to
// `found`, which returns false to stop the walk. Returns false when stopped.
// Entries are followed through symbolic links; a folder already seen (by
// device and inode) is not entered again, which ends link loops.
bool Walk(std::string folder, std::set<FolderId>& seen,
          const std::function<bool(const std::string&)>& found) {
  struct stat st;
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return true;
  if (!seen.insert({st.st_dev, st.st_ino}).second) return true;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return true;  // unreadable: skipped
  if (folder.empty() || folder.back() != '/') folder += '/';

  bool go = true;
  while (go) {
    const dirent* entry = ::readdir(dir);
    if (!entry) break;
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    const std::string path = folder + entry->d_name;
    if (::stat(path.c_str(), &st) != 0) continue;  // a dangling link plays nothing
    if (S_ISDIR(st.st_mode)) {
      go = Walk(path, seen, found);
    } else if (S_ISREG(st.st_mode) && IsMusicFile(entry->d_name)) {
      // Only regular files: a device or pipe named "x.mp3" would hang a player.
      go = found(path);
    }
  }
  ::closedir(dir);
  return go;
}

}  // namespace

std::string Extension(const std::string& path) {
  const auto slash = path.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const auto dot = path.rfind('.');
  if (dot == std::string::npos || dot < nameStart) return {};
  return path.substr(dot);
}

bool IsMusicFile(const std::string& path) {
  const std::string extension = Extension(path);
  return extension == ".mid" || extension == ".mp3";
}

void ScanMusicFolder(const std::string& folder, std::vector<std::string>& list) {
  std::set<FolderId> seen;
  Walk(folder, seen, [&](const std::string& path) {
    list.push_back(path);
    return true;
  });
}

bool FolderHasMusic(const std::string& folder) {
  std::set<FolderId> seen;
  return !Walk(folder, seen, [](const std::string&) { return false; });
}

}  // namespace nurariko
