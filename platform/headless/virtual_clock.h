#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/platform.h"

namespace nurariko {

// The game's sleeps since they were last taken: a loop that spins instead of
// sleeping shows as many short sleeps or none.
struct SleepRecord {
  std::uint64_t totalMs = 0;
  int count = 0;
  std::uint32_t longestMs = 0;
};

// Milliseconds that pass only when the test (or the game's Sleep) says so.
class VirtualClock : public Clock {
 public:
  std::uint32_t TimeGetTime() override { return now_; }
  void Sleep(std::uint32_t ms) override {
    now_ += ms;
    sleeps_.totalMs += ms;
    ++sleeps_.count;
    sleeps_.longestMs = std::max(sleeps_.longestMs, ms);
  }

  std::uint32_t Now() const { return now_; }
  void Set(std::uint32_t ms) { now_ = ms; }
  // Time passing while the game is busy, not asleep.
  void Advance(std::uint32_t ms) { now_ += ms; }
  SleepRecord TakeSleeps() { return std::exchange(sleeps_, {}); }

 private:
  std::uint32_t now_ = 0;
  SleepRecord sleeps_;
};

}  // namespace nurariko
