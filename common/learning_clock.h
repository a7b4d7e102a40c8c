// The learning record's clock: the system clock, which a simulation (the
// learning bench) may replace for the whole process to play out a calendar.
#pragma once

#include <functional>

#include "common/learning_record.h"

namespace nurariko {

UnixTime UnixNow();
// Empty: the system clock again. Set before any recorder starts.
void SetUnixClock(std::function<UnixTime()> clock);

}  // namespace nurariko
