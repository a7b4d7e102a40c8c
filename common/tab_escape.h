// The escapes of our tab-separated files (nigate.tsv, the pending answers):
// backslash, tab, line feed and carriage return inside a field are written
// \\, \t, \n and \r, so a raw tab always ends a field and a raw line break a line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nurariko {

std::string EscapeTabField(std::string_view field);
// Nothing for a field with an unknown escape or a lone backslash at its end.
std::optional<std::string> UnescapeTabField(std::string_view field);

}  // namespace nurariko
