/*
 * Reads UTC time text into seconds since 1970, and writes such seconds as local time. Parsing
 * checks the length and separators first, so that Digits can read at fixed offsets without leaving
 * the text, then the ranges and the calendar.
 */
#include "common/iso_time.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace nurariko {
namespace {

std::optional<int> Digits(std::string_view text, std::size_t from, std::size_t count) {
  int value = 0;
  const char* first = text.data() + from;
  if (*first < '0' || *first > '9') return std::nullopt;  // no sign
  const auto [end, error] = std::from_chars(first, first + count, value);
  // from_chars stops at a non-digit without an error, so "1x" is caught only by the end check.
  if (error != std::errc() || end != first + count) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::int64_t> ParseUtcIso8601(std::string_view iso) {
  if (iso.size() != 20 || iso[4] != '-' || iso[7] != '-' || iso[10] != 'T' || iso[13] != ':' ||
      iso[16] != ':' || iso[19] != 'Z')
    return std::nullopt;
  const auto y = Digits(iso, 0, 4), mo = Digits(iso, 5, 2), d = Digits(iso, 8, 2);
  const auto h = Digits(iso, 11, 2), mi = Digits(iso, 14, 2), s = Digits(iso, 17, 2);
  // A seconds field of 60, as in a leap second, passes: 23:59:60 equals 00:00:00 of the next day.
  if (!y || !mo || !d || !h || !mi || !s || *h > 23 || *mi > 59 || *s > 60) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(*y), std::chrono::month(unsigned(*mo)),
                                         std::chrono::day(unsigned(*d))};
  // Refuses days the month lacks, such as 02-30.
  if (!date.ok()) return std::nullopt;
  // 1970-01-02T00:01:05Z gives 86400 + 0 + 60 + 5 = 86465.
  return std::int64_t(std::chrono::sys_days(date).time_since_epoch().count()) * 86400 +
         std::int64_t(*h) * 3600 + std::int64_t(*mi) * 60 + *s;
}

std::string LocalSpreadsheetTime(std::int64_t unixSeconds) {
  const std::time_t t = std::time_t(unixSeconds);
  std::tm local{};
  ::localtime_r(&t, &local);
  char text[128];  // room for any int the fields could hold
  std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

}  // namespace nurariko
