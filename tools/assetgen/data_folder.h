// Writes the game's data folder: the picture archive, the sound effects, the
// music, the credit picture, the questions file and the menu icons.
#pragma once

#include <string>

namespace assetgen {

// `folder` is created when missing; existing files are replaced, except the
// questions file, which holds the player's own idioms.
void WriteDataFolder(const std::string& folder);
// The questions file with its instructions, only where there is none yet
// (`folder` ends in '/').
void WriteQuestionsFileIfMissing(const std::string& folder);

}  // namespace assetgen
