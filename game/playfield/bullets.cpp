/*
 * Carries a shot from the shark's mouth towards the target and out of the arena. A shot takes a
 * free bullet slot and gets its velocity once, from the mouth and the target's centre at that
 * moment; later Ticks add that velocity and draw the bullet. Moving the target therefore leaves
 * bullets already in flight on their old course.
 */
#include "game/core/sound_channels.h"
#include "game/playfield/draw_helpers.h"
#include "game/playfield/field_util.h"
#include "game/playfield/playfield.h"
#include "game/playfield/shark_frames.h"

namespace nurariko {

namespace {

std::int32_t MouthCoordinate(MouthAt at, std::int32_t start, std::int32_t size) {
  switch (at) {
    case MouthAt::Start:
      return start;
    case MouthAt::Middle:
      return start + size / 2;
    case MouthAt::End:
      return start + size;
  }
  return start;
}

// One fifth of the way, so the bullet crosses the target's centre after five
// Ticks; from within 4 pixels the step truncates to 0 and the bullet hangs there.
std::int32_t StepTowards(std::int32_t from, std::int32_t to) {
  return std::int32_t((std::int64_t(to) - from) / 5);
}

}  // namespace

MouthPosition SharkMouth(const Game& g) {
  const FieldObject& shark = g.s.field.Shark;
  const Texture& frame = *g.s.display.SharkTexture;
  const MouthPoint mouth = SectorOf(shark.Angle).mouth[DirectionIndex(shark.Mode)];
  return MouthPosition{MouthCoordinate(mouth.x, shark.X, frame.Width()),
                       MouthCoordinate(mouth.y, shark.Y, frame.Height())};
}

void FireBullet(Game& g) {
  // Played ahead of the slot search, so the shot sounds even when all bullet slots are busy and
  // nothing is fired.
  g.PlayChannel(kShotSound);
  Playfield& f = g.s.field;
  const int k = FirstFreeSlot(f.Bullet);
  if (k < 0) return;
  FieldObject& bullet = f.Bullet[k];
  bullet.Active = true;

  const MouthPosition mouth = SharkMouth(g);
  bullet.X = mouth.x;
  bullet.Y = mouth.y;

  const Texture& target = *g.s.display.TargetTexture;
  // From 240 to a centre at 341 the step is 101 / 5 = 20, so five Ticks end at 340, just short.
  bullet.VX = StepTowards(bullet.X, f.Target.X + target.Width() / 2);
  bullet.VY = StepTowards(bullet.Y, f.Target.Y + target.Height() / 2);
}

void UpdateBullets(Game& g) {
  Playfield& f = g.s.field;
  const std::int64_t edge = g.s.display.ScreenHeight / 2;
  Texture& bulletPicture = *g.s.display.BulletTexture;
  for (FieldObject& bullet : f.Bullet) {
    if (!bullet.Active) continue;
    bullet.X += bullet.VX;
    bullet.Y += bullet.VY;
    const std::int64_t dx = std::int64_t(bullet.X) - 240, dy = std::int64_t(bullet.Y) - 240;
    // Reaching the circle round (240, 240) frees the slot, yet the bullet is still drawn once
    // below at its last place.
    if (dx * dx + dy * dy >= edge * edge) {
      bullet.Active = false;
      bullet.VX = 0;
      bullet.VY = 0;
    }
    DrawSprite(g, bulletPicture, bullet.X, bullet.Y, 0xFFFFFFFF);
  }
  if (f.Target.Active) DrawSprite(g, *g.s.display.TargetTexture, f.Target.X, f.Target.Y, 0xFFFFFFFF);
}

void PlaceTarget(Game& g, int mx, int my) {
  FieldObject& target = g.s.field.Target;
  const std::int64_t dx = std::int64_t(mx) - 240, dy = std::int64_t(my) - 240;
  const std::int64_t radius = g.s.display.ScreenHeight / 2;
  if (dx * dx + dy * dy > radius * radius) {
    // X and Y keep the last place inside the circle, and FireBullet aims there without looking at
    // Active.
    target.Active = false;
    return;
  }
  target.Active = true;
  target.X = mx;
  target.Y = my;
}

}  // namespace nurariko
