#include <cmath>
#include <numbers>

#include "game/playfield/draw_helpers.h"
#include "game/playfield/playfield.h"
#include "game/playfield/shark_frames.h"

namespace nurariko {

namespace {

// Angles stay within 0..360; 360 itself is kept (it shows the frame of 0).
void TurnShark(FieldObject& shark, std::int32_t degrees) {
  shark.Angle += degrees;
  if (shark.Angle > 360) shark.Angle -= 360;
  if (shark.Angle < 0) shark.Angle += 360;
}

// `degrees` along the shark's direction of travel.
std::int32_t AlongDirection(const FieldObject& shark, std::int32_t degrees) {
  return shark.Mode == 1 ? -degrees : degrees;
}

bool SharkSwimsByItself(const GameState& s) {
  return s.phase.StageCleared || s.phase.TitleActive || s.field.AnswerCount == 8;
}

void SteerShark(Game& g) {
  FieldObject& shark = g.s.field.Shark;
  if (SharkSwimsByItself(g.s)) {
    TurnShark(shark, AlongDirection(shark, 3));
    return;
  }
  Input& input = g.platform.input;
  input.PollMouse();
  if (input.MouseButtonDown(0)) {
    shark.Mode = 1;
    TurnShark(shark, -2);
  }
  if (input.MouseButtonDown(1)) {
    shark.Mode = 0;
    TurnShark(shark, 2);
  }
  if (g.s.score.Stage == 2) TurnShark(shark, AlongDirection(shark, 1));
}

// Nearest integer, halves to even (the default rounding mode).
std::int32_t Nearest(long double v) { return std::int32_t(std::nearbyint(v)); }

}  // namespace

void PositionShark(Game& g) {
  FieldObject& shark = g.s.field.Shark;
  const Texture& frame = *g.s.display.SharkTexture;
  const long double radians = shark.Angle * std::numbers::pi_v<long double> / 180;
  // A whole number of pixels, as the circle has always been.
  const int radius = (g.s.display.ScreenHeight - 120) / 2;
  shark.X = Nearest(std::sin(radians) * radius) + 240 - frame.Width() / 2;
  shark.Y = 240 - Nearest(std::cos(radians) * radius) - frame.Height() / 2;
}

void PlaceShark(Game& g) {
  SteerShark(g);
  const FieldObject& shark = g.s.field.Shark;
  Texture& frame = *g.s.display.SharkTexture;
  LoadTextureByName(g, frame, SectorOf(shark.Angle).frame[DirectionIndex(shark.Mode)]);
  PositionShark(g);
  DrawSprite(g, frame, shark.X, shark.Y, 0xFFFFFFFF);
}

}  // namespace nurariko
