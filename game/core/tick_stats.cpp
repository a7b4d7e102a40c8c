/*
 * Sorts its own copy of the lateness values and reads the summary's figures from the sorted order.
 */
#include "game/core/tick_stats.h"

#include <algorithm>
#include <cstdio>

namespace nurariko {

std::string TickLatenessSummary(std::vector<int> lateness) {
  if (lateness.empty()) return {};
  std::sort(lateness.begin(), lateness.end());
  // The position is rounded down: with ten values p99 takes index 8 (0.99 * 9 = 8.91), the second
  // largest.
  const auto at = [&](double q) { return lateness[std::size_t(q * double(lateness.size() - 1))]; };
  const long within1 = std::count_if(lateness.begin(), lateness.end(), [](int l) { return l <= 1; });
  char line[160];
  std::snprintf(line, sizeof line, "ticks %zu, lateness ms: median %d, p99 %d, max %d; within 1 ms: %.1f%%",
                lateness.size(), at(0.5), at(0.99), lateness.back(),
                100.0 * double(within1) / double(lateness.size()));
  return line;
}

}  // namespace nurariko
