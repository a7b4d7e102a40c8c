// The shark's eight sectors: which of its sixteen pictures shows it at an
// angle, and where its mouth (the start of a bullet) lies on that picture.
#pragma once

#include <array>
#include <cstdint>

namespace nurariko {

// A mouth coordinate along one axis of the picture: its left/top edge, its
// middle (half the size rounded down) or its right/bottom edge.
enum class MouthAt : std::uint8_t { Start, Middle, End };

struct MouthPoint {
  MouthAt x, y;
};

// Columns: first angle of the sector; picture when turning clockwise
// (direction 0) and counter-clockwise (1); mouth for direction 0 and 1.
struct SharkSector {
  int firstAngle;
  std::array<const char*, 2> frame;
  std::array<MouthPoint, 2> mouth;
};

namespace sector_table {
using enum MouthAt;
inline constexpr std::array<SharkSector, 8> kSharkSectors{{
    {0, {"same0.bmp", "same8.bmp"}, {{{End, End}, {Start, End}}}},
    {24, {"same1.bmp", "same15.bmp"}, {{{Middle, End}, {Start, Middle}}}},
    {69, {"same2.bmp", "same14.bmp"}, {{{Start, End}, {Start, Start}}}},
    {114, {"same3.bmp", "same13.bmp"}, {{{Start, Middle}, {Middle, Start}}}},
    {159, {"same4.bmp", "same12.bmp"}, {{{Start, Start}, {End, Start}}}},
    {204, {"same5.bmp", "same11.bmp"}, {{{Middle, Start}, {End, Middle}}}},
    {249, {"same6.bmp", "same10.bmp"}, {{{End, Start}, {End, End}}}},
    {294, {"same7.bmp", "same9.bmp"}, {{{End, Middle}, {Middle, End}}}},
}};
}  // namespace sector_table
using sector_table::kSharkSectors;

// From this angle on the shark is back in sector 0 (339..360).
inline constexpr int kSectorZeroAgain = 339;

inline const SharkSector& SectorOf(std::int32_t angle) {
  if (angle >= kSectorZeroAgain) return kSharkSectors[0];
  for (int s = 7; s > 0; --s) {
    if (angle >= kSharkSectors[s].firstAngle) return kSharkSectors[s];
  }
  return kSharkSectors[0];
}

// Direction outside 0..1 (never set by the game) counts as clockwise.
inline int DirectionIndex(std::int32_t direction) { return direction == 1 ? 1 : 0; }

}  // namespace nurariko
