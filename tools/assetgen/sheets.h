// Review sheets: every picture on one page, and the shark's frames where the
// game shows them.
#pragma once

#include <string>
#include <vector>

#include "picture.h"

namespace assetgen {

// The picture as the game sees it after colour keying: key pixels fully
// transparent, every other pixel opaque.
Canvas GameView(const Picture& picture);

void WriteContactSheet(const std::vector<Picture>& pictures, const std::string& pngPath);
// Both directions side by side, each frame at its orbit position with the
// firing point of its mouth marked.
void WriteSharkRing(const std::string& pngPath);

}  // namespace assetgen
