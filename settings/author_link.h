#pragma once

#include <QString>
#include <string>

namespace nurariko {

// The address the link label shows and opens: the build's author address, or
// when the build has none, a file:// link to the README (beside the program or installed).
QString AuthorLink(const std::string& appDir);

}  // namespace nurariko
