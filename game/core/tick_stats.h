// How punctually Ticks start: a summary of how late each one was against its
// due time, for the program's --tick-stats and the pacing baseline.
#pragma once

#include <string>
#include <vector>

namespace nurariko {

// "ticks N, lateness ms: median M, p99 P, max X; within 1 ms: W%"; empty
// when there are no Ticks.
std::string TickLatenessSummary(std::vector<int> latenessMs);

}  // namespace nurariko
