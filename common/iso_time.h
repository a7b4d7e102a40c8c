// The study record's times: ISO 8601 in UTC as the game writes them, and the
// same moment in the player's local time for people to read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nurariko {

// Seconds since 1970 of "YYYY-MM-DDTHH:MM:SSZ"; nothing for any other text.
std::optional<std::int64_t> ParseUtcIso8601(std::string_view iso);
// "YYYY/MM/DD HH:MM:SS" in the local time zone (TZ, /etc/localtime): the
// form a Japanese spreadsheet takes as a date and time, not as text.
std::string LocalSpreadsheetTime(std::int64_t unixSeconds);

}  // namespace nurariko
