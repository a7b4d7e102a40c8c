// A ring of sound bytes between one writer thread and one reader thread. The
// reader is the sound device's callback: it never waits and never allocates.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace nurariko {

class SoundRing {
 public:
  explicit SoundRing(std::size_t bytes) : bytes_(bytes) {}

  std::size_t Free() const { return bytes_.size() - Held(); }
  std::size_t Held() const {
    return std::size_t(written_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire));
  }

  // Writer only: as much of `data` as fits; the bytes taken.
  std::size_t Write(const std::uint8_t* data, std::size_t n) {
    n = std::min(n, Free());
    const std::uint64_t at = written_.load(std::memory_order_relaxed);
    Copy(data, n, at, [&](std::size_t pos, const std::uint8_t* from, std::size_t len) {
      std::memcpy(bytes_.data() + pos, from, len);
    });
    written_.store(at + n, std::memory_order_release);
    return n;
  }

  // Reader only: up to `n` bytes into `out`; the bytes given.
  std::size_t Read(std::uint8_t* out, std::size_t n) {
    n = std::min(n, Held());
    const std::uint64_t at = read_.load(std::memory_order_relaxed);
    Copy(out, n, at, [&](std::size_t pos, std::uint8_t* to, std::size_t len) {
      std::memcpy(to, bytes_.data() + pos, len);
    });
    read_.store(at + n, std::memory_order_release);
    return n;
  }

 private:
  // Calls `copy` for the one or two stretches the n bytes at `at` span.
  template <typename Pointer, typename CopyFn>
  void Copy(Pointer outside, std::size_t n, std::uint64_t at, CopyFn copy) const {
    const std::size_t pos = std::size_t(at % bytes_.size());
    const std::size_t first = std::min(n, bytes_.size() - pos);
    copy(pos, outside, first);
    if (n > first) copy(0, outside + first, n - first);
  }

  std::vector<std::uint8_t> bytes_;
  std::atomic<std::uint64_t> written_{0};
  std::atomic<std::uint64_t> read_{0};
};

}  // namespace nurariko
