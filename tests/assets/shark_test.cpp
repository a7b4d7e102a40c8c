#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "bmp_writer.h"
#include "pictures.h"

namespace assetgen {
namespace {

bool IsMouthRed(Rgb8Pixel p) { return p.r > 130 && p.g < 80 && p.b < 100; }

// Bullets leave from the corner or edge point the game's mouth table names,
// so the open mouth must be drawn right there in every frame.
TEST(SharkFrames, OpenMouthSitsAtTheFiringPoint) {
  for (const SharkPose& pose : kSharkPoses) {
    const Picture frame = MakeSharkFrame(pose);
    const int size = frame.canvas.Width();
    ASSERT_EQ(frame.canvas.Height(), size);
    const int mx = EdgeOffset(pose.mouthX, size), my = EdgeOffset(pose.mouthY, size);
    double nearest = 1e9;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        if (IsMouthRed(KeyedPixel(frame.canvas.Pixel(x, y), KeyColour::Black)))
          nearest = std::min(nearest, std::hypot(x + 0.5 - mx, y + 0.5 - my));
    EXPECT_LE(nearest, 10.0) << frame.name << " sector " << pose.sector << " direction " << pose.direction;
  }
}

// Far from the mouth (the opposite corner) the frame must be see-through, or
// the shark would swim inside a black box.
TEST(SharkFrames, EachFrameIsNamedOnceAndSeeThroughAwayFromTheShark) {
  std::set<std::string> names;
  for (const SharkPose& pose : kSharkPoses) {
    const Picture frame = MakeSharkFrame(pose);
    names.insert(frame.name);
    const int size = frame.canvas.Width();
    const int ox = size - 1 - std::min(EdgeOffset(pose.mouthX, size), size - 1);
    const int oy = size - 1 - std::min(EdgeOffset(pose.mouthY, size), size - 1);
    EXPECT_EQ(KeyedPixel(frame.canvas.Pixel(ox, oy), KeyColour::Black), (Rgb8Pixel{0, 0, 0})) << frame.name;
  }
  EXPECT_EQ(names.size(), 16u);
  EXPECT_TRUE(names.contains("same0.bmp") && names.contains("same15.bmp"));
}

}  // namespace
}  // namespace assetgen
