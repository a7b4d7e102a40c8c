#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace nurariko {

// Milliseconds that pass only when the test (or the game's Sleep) says so.
class VirtualClock : public Clock {
 public:
  std::uint32_t TimeGetTime() override { return now_; }
  void Sleep(std::uint32_t ms) override { now_ += ms; }

  std::uint32_t Now() const { return now_; }
  void Set(std::uint32_t ms) { now_ = ms; }

 private:
  std::uint32_t now_ = 0;
};

}  // namespace nurariko
