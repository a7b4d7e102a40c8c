// The picture families the generator draws.
#pragma once

#include <string>
#include <vector>

#include "picture.h"
#include "shark_pose.h"

namespace assetgen {

// Every picture the game loads from its archive, in archive order.
std::vector<Picture> GamePictures();

Picture MakeBackground();
std::vector<Picture> MakeBalls();
Picture MakeSharkFrame(const SharkPose& pose);
std::vector<Picture> MakeSprites();        // bullet, target, marks, gauge, explosions
std::vector<Picture> MakeBanners();        // verdicts and results
std::vector<Picture> MakeTitlePictures();  // title and maker's logo
Picture MakeInstructions();
Picture MakePadInstructions();  // the same panel for a game controller

// The settings program's credit picture (opaque) and the menu icons.
Canvas MakeCredit();
enum class IconOf { Game, Settings, Study };
Canvas MakeIcon(int size, IconOf program);
// The same icon as an SVG document of 64 by 64 units, for the scalable size.
std::string MakeScalableIcon(IconOf program);

// The shark facing +x with its belly towards +y, filling the box
// (-30, -30)..(30, 30) with its open mouth at the corner (30, 30).
void DrawShark(cairo_t* cr);

}  // namespace assetgen
