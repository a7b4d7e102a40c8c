// Face names between the font dialog and the settings file. The game finds
// its face through fontconfig, so the dialog opens on what fontconfig makes
// of a name, and a confirmed face is stored under a name fontconfig knows.
#pragma once

#include <QString>
#include <string>
#include <vector>

namespace nurariko {

// The installed family fontconfig picks for the name (the game's default face
// becomes the Japanese gothic that stands in for it), under the one of its
// names, in any language, that Qt lists; the name itself when fontconfig
// picks nothing.
QString FaceFontconfigPicks(const QString& name);

// The face the game's text is drawn in on this system for a stored face name
// (the name the game applies, as fontconfig answers it), under the name Qt
// lists; empty when that face carries the stored name itself.
QString FaceDrawnInstead(const QString& stored);

// Of one face's family names (one per language), the one Qt's font list
// shows, else the first; empty for no names.
QString FaceNameQtLists(const std::vector<std::string>& names);

// The family name of a face as Qt lists it, without the " [foundry]" tag Qt
// adds when two foundries make a family of the same name.
QString FaceNameToStore(const QString& qtFamily);

}  // namespace nurariko
