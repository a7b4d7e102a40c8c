/*
 * Yields the current Unix time from one process-wide function that can be swapped, and from the
 * system clock while that function is empty.
 */
#include "common/learning_clock.h"

#include <ctime>
#include <utility>

namespace nurariko {
namespace {

std::function<UnixTime()>& Override() {
  static std::function<UnixTime()> clock;
  return clock;
}

}  // namespace

UnixTime UnixNow() {
  const auto& clock = Override();
  return clock ? clock() : UnixTime(std::time(nullptr));
}

void SetUnixClock(std::function<UnixTime()> clock) { Override() = std::move(clock); }

}  // namespace nurariko
