// Where the read-only files that come with the programs are found: the data
// folder beside the program in a build tree or a copied folder, otherwise the
// installed places, reached from the program's folder by the relative paths
// the build was configured with (so the installed tree can be moved whole).
#pragma once

#include <string>

namespace nurariko {

// The pictures, sounds and music (trailing '/'): appDir + "data/" when it holds
// the picture archive, else the installed data folder when that does, else
// appDir + "data/" so that messages name the usual place.
std::string ShippedDataDir(const std::string& appDir);

// The README: beside the program, else in the installed documentation folder.
std::string ReadmePath(const std::string& appDir);

}  // namespace nurariko
