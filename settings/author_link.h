#pragma once

#include <QString>

namespace nurariko {

// The address the link label shows and opens: the build's author address, or
// the project's home page when a build leaves it empty.
QString AuthorLink();

}  // namespace nurariko
