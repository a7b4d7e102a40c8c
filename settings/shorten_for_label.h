#pragma once

#include <QString>

namespace nurariko {

// A path that fits the music labels: longer than 25 UTF-16 units, it becomes
// its first 5 units, "..." and its last 17 (25 in all); otherwise unchanged.
QString ShortenForLabel(const QString& text);

}  // namespace nurariko
