#pragma once

#include <string>

namespace nurariko {

// FolderHasMusic on a worker thread while a local event loop keeps the window
// painting; returns when the search has ended. A huge folder tree therefore
// never freezes the window, but the caller must keep its controls disabled.
bool FolderHasMusicWithoutFreezing(const std::string& folder);

}  // namespace nurariko
