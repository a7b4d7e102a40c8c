// Where each of the shark's sixteen frames is used and where the game fires
// bullets from in it.
#pragma once

#include <array>

namespace assetgen {

// A coordinate of the mouth within a frame: its left/top edge, its middle
// (half the size, rounded down) or its right/bottom edge.
enum class Edge { Start, Middle, End };

struct SharkPose {
  int sector;     // the shark sits 45 * sector degrees clockwise from the top
  int direction;  // 0 clockwise travel, 1 counter-clockwise
  int frame;      // "same<frame>.bmp"
  Edge mouthX, mouthY;
};

// sector, direction, frame, mouth x, mouth y
inline constexpr std::array<SharkPose, 16> kSharkPoses{{
    {0, 0, 0, Edge::End, Edge::End},
    {0, 1, 8, Edge::Start, Edge::End},
    {1, 0, 1, Edge::Middle, Edge::End},
    {1, 1, 15, Edge::Start, Edge::Middle},
    {2, 0, 2, Edge::Start, Edge::End},
    {2, 1, 14, Edge::Start, Edge::Start},
    {3, 0, 3, Edge::Start, Edge::Middle},
    {3, 1, 13, Edge::Middle, Edge::Start},
    {4, 0, 4, Edge::Start, Edge::Start},
    {4, 1, 12, Edge::End, Edge::Start},
    {5, 0, 5, Edge::Middle, Edge::Start},
    {5, 1, 11, Edge::End, Edge::Middle},
    {6, 0, 6, Edge::End, Edge::Start},
    {6, 1, 10, Edge::End, Edge::End},
    {7, 0, 7, Edge::End, Edge::Middle},
    {7, 1, 9, Edge::Middle, Edge::End},
}};

// Frames of diagonal sectors are larger: the same shark turned by 45 degrees
// needs a wider box for its mouth to reach the middle of an edge.
constexpr int SharkFrameSize(int sector) { return sector % 2 == 0 ? 60 : 84; }

constexpr int EdgeOffset(Edge e, int size) {
  return e == Edge::Start ? 0 : e == Edge::Middle ? size / 2 : size;
}

}  // namespace assetgen
