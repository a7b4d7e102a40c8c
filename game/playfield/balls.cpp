#include <algorithm>

#include "game/core/sound_channels.h"
#include "game/playfield/draw_helpers.h"
#include "game/playfield/field_util.h"
#include "game/playfield/playfield.h"
#include "game/rules/rules.h"

namespace nurariko {

bool RectsOverlap(const RectI& a, const RectI& b) {
  return std::max(a.left, b.left) < std::min(a.right, b.right) &&
         std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

void RandomizeBallVelocity(Game& g, int i) {
  FieldObject& ball = g.s.field.Ball[i];
  ball.VX = 2 - g.s.Random(5) - ball.VX;
  ball.VY = 2 - g.s.Random(5) - ball.VY;
  // Once the first idiom's row is full the balls may run twice as fast.
  const std::int32_t limit = g.s.field.AnswerCount >= 4 ? 4 : 2;
  ball.VX = std::clamp(ball.VX, -limit, limit);
  ball.VY = std::clamp(ball.VY, -limit, limit);
  if (ball.VX == 0 && ball.VY == 0) {
    ball.VX = g.s.Random(limit) + 1;
    ball.VY = g.s.Random(limit) + 1;
  }
}

namespace {

// Width and height of a picture; every ball collides with the size of the
// first ball picture.
struct PictureSize {
  std::int32_t w, h;
};

PictureSize BallSizeOf(const Game& g) {
  const Texture& t = *g.s.display.BallTextures[0];
  return {t.Width(), t.Height()};
}

RectI RectOf(const FieldObject& b, PictureSize s) {
  return {b.X, b.Y, std::int64_t(b.X) + s.w, std::int64_t(b.Y) + s.h};
}

void SeparateFromOtherBalls(Game& g, int a, PictureSize size) {
  auto& balls = g.s.field.Ball;
  FieldObject& ball = balls[a];
  for (int i = 0; i < 8; ++i) {
    const FieldObject& other = balls[i];
    if (i == a || !other.Active || !RectsOverlap(RectOf(ball, size), RectOf(other, size))) continue;
    ball.X = ball.X > other.X ? other.X + size.w + 1 : other.X - size.w - 1;
    ball.Y = ball.Y > other.Y ? other.Y + size.h + 1 : other.Y - size.h - 1;
    RandomizeBallVelocity(g, a);
    RandomizeBallVelocity(g, i);
  }
}

void BounceOffArenaWall(Game& g, int a, PictureSize size) {
  FieldObject& ball = g.s.field.Ball[a];
  const std::int64_t dx = std::int64_t(ball.X) + size.w / 2 - 240;
  const std::int64_t dy = std::int64_t(ball.Y) + size.h / 2 - 240;
  const std::int64_t reach = 210 - size.w / 2;
  if (dx * dx + dy * dy < reach * reach) return;
  ball.X = TowardsCentre(ball.X, 5);
  ball.Y = TowardsCentre(ball.Y, 5);
  RandomizeBallVelocity(g, a);
}

// How many captures of the round make a bump hurt, by correct answers in the
// stage: the further the stage, the earlier in a round the shark gets hurt.
struct DamageRow {
  std::int32_t fromCorrect;
  std::int32_t fromAnswerCount;
};
constexpr std::array<DamageRow, 5> kDamageTable{{{26, 0}, {24, 1}, {22, 2}, {20, 3}, {10, 4}}};

bool BumpHurts(const GameState& s) {
  if (!s.phase.PlayActive) return false;
  for (const DamageRow& row : kDamageTable) {
    if (s.score.CorrectCount >= row.fromCorrect) return s.field.AnswerCount >= row.fromAnswerCount;
  }
  return false;
}

void AddStillExplosion(Game& g, const FieldObject& at) {
  const int k = FirstFreeSlot(g.s.field.Explosion);
  if (k < 0) return;
  FieldObject& e = g.s.field.Explosion[k];
  e.X = at.X;
  e.Y = at.Y;
  e.Active = true;
  e.Mode = 0;
  g.s.field.ExplosionStart[k] = g.Now();
}

// Returns false when the bump destroyed the shark.
bool BumpShark(Game& g, int a, PictureSize size) {
  const FieldObject& shark = g.s.field.Shark;
  const Texture& frame = *g.s.display.SharkTexture;
  const RectI body{std::int64_t(shark.X) + 15, std::int64_t(shark.Y) + 15,
                   std::int64_t(shark.X) + frame.Width() - 15, std::int64_t(shark.Y) + frame.Height() - 15};
  FieldObject& ball = g.s.field.Ball[a];
  if (!RectsOverlap(body, RectOf(ball, size))) return true;

  ball.X = TowardsCentre(ball.X, 10);
  ball.Y = TowardsCentre(ball.Y, 10);
  RandomizeBallVelocity(g, a);
  if (!BumpHurts(g.s)) return true;

  g.PlayChannel(kSharkHitSound);
  g.s.score.Health = std::max(0, g.s.score.Health - 1);
  RedrawHealthGauge(g);
  if (g.s.score.Health == 0) {
    DestroyShark(g);
    return false;
  }
  AddStillExplosion(g, ball);
  return true;
}

void TestBulletHits(Game& g, int a, PictureSize size) {
  const Texture& bulletPicture = *g.s.display.BulletTexture;
  const PictureSize bulletSize{bulletPicture.Width(), bulletPicture.Height()};
  for (int k = 0; k < 8; ++k) {
    const FieldObject& bullet = g.s.field.Bullet[k];
    if (!bullet.Active || !RectsOverlap(RectOf(bullet, bulletSize), RectOf(g.s.field.Ball[a], size))) {
      continue;
    }
    // A parked ball is out of play; the other bullets fly on past its old place.
    CaptureBall(g, a, k);
    return;
  }
}

}  // namespace

void CaptureBall(Game& g, int a, int k) {
  Playfield& f = g.s.field;
  // The count can come from a saved game; never park a ball outside the rows.
  if (f.AnswerCount < 0 || f.AnswerCount >= 8) return;
  g.PlayChannel(kCaptureSound);
  f.Bullet[k].Active = false;
  const int r = f.AnswerCount / 4;
  const int c = f.AnswerCount % 4;
  FieldObject& ball = f.Ball[a];
  ball.X = f.AnswerSlot[r][c].X;
  ball.Y = f.AnswerSlot[r][c].Y;
  ball.VX = 0;
  ball.VY = 0;
  ball.Active = false;
  f.AnswerSlot[r][c].Char = f.BallChar[a];
  f.SlotBall[r][c] = a;
  f.AnswerCount += 1;
  if (f.AnswerCount == 4 || f.AnswerCount == 8) JudgeAnswerRow(g);
}

void UpdateBall(Game& g, int a) {
  FieldObject& ball = g.s.field.Ball[a];
  ball.X += ball.VX;
  ball.Y += ball.VY;
  const PictureSize size = BallSizeOf(g);
  SeparateFromOtherBalls(g, a, size);
  BounceOffArenaWall(g, a, size);
  if (g.s.field.Shark.Active && !BumpShark(g, a, size)) return;
  TestBulletHits(g, a, size);
}

}  // namespace nurariko
