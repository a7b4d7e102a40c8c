#pragma once

#include <QString>

namespace nurariko {

// The address the link label shows and opens: the build's author address, or
<<<<<<< HEAD
// when the build has none, a file:// link to the README (beside the program or installed).
QString AuthorLink(const std::string& appDir);
=======
// the project's home page when a build leaves it empty.
QString AuthorLink();
>>>>>>> issue-14

}  // namespace nurariko
