/*
 * Gathers the picture families into one list, moving each picture over.
 */
#include "pictures.h"

namespace assetgen {

std::vector<Picture> GamePictures() {
  std::vector<Picture> all;
  auto append = [&all](std::vector<Picture>&& family) {
    for (Picture& p : family) all.push_back(std::move(p));
  };
  all.push_back(MakeBackground());
  append(MakeBalls());
  // Adds frames 0 to 15 by number, whatever order the pose table has.
  for (int frame = 0; frame < 16; ++frame)
    for (const SharkPose& pose : kSharkPoses)
      if (pose.frame == frame) all.push_back(MakeSharkFrame(pose));
  append(MakeSprites());
  append(MakeBanners());
  all.push_back(MakeInstructions());
  all.push_back(MakePadInstructions());
  append(MakeTitlePictures());
  return all;
}

}  // namespace assetgen
