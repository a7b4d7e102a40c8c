// Face names between the font dialog and the settings file. The game finds
// its face through fontconfig, so the dialog opens on what fontconfig makes
// of a name, and a confirmed face is stored under a name fontconfig knows.
#pragma once

#include <QString>

namespace nurariko {

// The installed family fontconfig picks for the name (the game's default face
// becomes the Japanese gothic that stands in for it); the name itself when
// fontconfig picks nothing.
QString FaceFontconfigPicks(const QString& name);

// The family name of a face as Qt lists it, without the " [foundry]" tag Qt
// adds when two foundries make a family of the same name.
QString FaceNameToStore(const QString& qtFamily);

}  // namespace nurariko
