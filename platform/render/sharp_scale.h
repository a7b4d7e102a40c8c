// The picture scaled up the way that keeps every stroke one width: its
// pixels repeated to the largest whole factor that fits, then smoothed
// linearly the rest of the way, done in one pass on the CPU (most output
// pixels are plain copies; the others mix two neighbours per axis).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace nurariko {

struct PixelRows {
  const std::uint32_t* pixels;
  std::size_t pitch;  // bytes from one row to the next
  int width, height;
};

class SharpScaler {
 public:
  // Sets the sizes: `fromW` x `fromH` pixels, each repeated `factor` times
  // (at least 1), smoothed to `toW` x `toH` (at least the repeated size).
  // Tables are made only when a size changes, never per frame.
  void SetSizes(int fromW, int fromH, int toW, int toH, int factor);
  // Writes the scaled picture into `to` (pitch in bytes, room for the
  // output size). `from` must be of the size set; every channel of the
  // 32-bit pixels is scaled alike.
  void Scale(const PixelRows& from, void* to, std::size_t toPitch);

  // Where one output pixel along an axis samples: source pixel `index`,
  // mixed with the next by `weight` / 256 (0: a plain copy).
  struct Tap {
    int index;
    int weight;
  };
  // The taps of one axis: nearest to `factor` x `from`, then linear to `to`,
  // the way a GPU samples a texture linearly.
  static std::vector<Tap> Taps(int from, int to, int factor);

 private:
  // Source row `row` scaled across, made in the slot not holding `keep`.
  const std::uint32_t* Widened(const PixelRows& from, int row, int keep);

  int fromW_ = 0, fromH_ = 0, toW_ = 0, toH_ = 0, factor_ = 0;
  std::vector<Tap> columns_, rows_;
  // Two source rows scaled across, by the source row they hold (-1: none).
  std::vector<std::uint32_t> widened_[2];
  int widenedRow_[2] = {-1, -1};
};

}  // namespace nurariko
