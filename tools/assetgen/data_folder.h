// Writes the game's data folder: the picture archive, the sound effects, the
// music, the credit picture, the questions file and the menu icons.
#pragma once

#include <string>

namespace assetgen {

// `folder` is created when missing; existing files are replaced.
void WriteDataFolder(const std::string& folder);

}  // namespace assetgen
