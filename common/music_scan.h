// The music-folder rule both programs share.
#pragma once

#include <string>
#include <vector>

namespace nurariko {

// Text from the last '.' of the final path component, dot included; empty
// when there is none.
std::string Extension(const std::string& path);
// ".mid" or ".mp3", letter case counting.
bool IsMusicFile(const std::string& path);

// Appends every music file below the folder, depth-first in the order the
// file system lists entries (hidden ones included). Each real folder is
// visited once, so symbolic-link loops end; unreadable folders are skipped.
void ScanMusicFolder(const std::string& folder, std::vector<std::string>& list);

// True when the folder or a folder below it holds a music file; stops at the first.
bool FolderHasMusic(const std::string& folder);

}  // namespace nurariko
