// Balls, shark, bullets, target and explosions.
#pragma once

#include "game/core/game.h"

namespace nurariko {

struct RectI {
  std::int64_t left, top, right, bottom;  // right and bottom exclusive
};
bool RectsOverlap(const RectI& a, const RectI& b);

void ResetPlayfield(Game& g);
void RandomizeBallVelocity(Game& g, int i);
void UpdateBall(Game& g, int a);
void PlaceShark(Game& g);
void FireBullet(Game& g);
void UpdateBullets(Game& g);
void DestroyShark(Game& g);
// Bullet k hit ball a: the ball is parked in the next answer slot, and a full row is judged.
void CaptureBall(Game& g, int a, int k);
void UpdateExplosions(Game& g);
// The mouse-move rule: inside the arena circle the target follows the mouse.
void PlaceTarget(Game& g, int mx, int my);
// Shark position for its angle and the current frame size.
void PositionShark(Game& g);
// Where a bullet fired now starts: the mouth of the shark's current frame.
struct MouthPosition {
  std::int32_t x, y;
};
MouthPosition SharkMouth(const Game& g);

}  // namespace nurariko
