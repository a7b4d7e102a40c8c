#include "tools/replay/aiming.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/playfield/playfield.h"
#include "tools/replay/replay_session.h"

namespace nurariko::replay {

namespace {

// A bullet reaches its target's centre after five moves; the ball it should
// meet is tested one Tick later, after its sixth move.
constexpr int kFlightTicks = 5;
constexpr int kMeetTick = kFlightTicks + 1;

struct Sizes {
  int ballW, ballH, bulletW, bulletH, targetW, targetH, sharkW, sharkH;
};

Sizes SizesOf(const Game& g) {
  const auto& d = g.s.display;
  return Sizes{d.BallTextures[0]->Width(), d.BallTextures[0]->Height(), d.BulletTexture->Width(),
               d.BulletTexture->Height(),  d.TargetTexture->Width(),    d.TargetTexture->Height(),
               d.SharkTexture->Width(),    d.SharkTexture->Height()};
}

struct Point {
  int x, y;
};

// The target's centre that meets ball b after its flight.
Point AimPoint(const Game& g, int b) {
  const Sizes z = SizesOf(g);
  const FieldObject& ball = g.s.field.Ball[b];
  return Point{ball.X + kMeetTick * ball.VX + z.ballW / 2 - z.bulletW / 2,
               ball.Y + kMeetTick * ball.VY + z.ballH / 2 - z.bulletH / 2};
}

bool Overlap(int ax, int ay, int aw, int ah, int bx, int by, int bw, int bh) {
  return std::max(ax, bx) < std::min(ax + aw, bx + bw) && std::max(ay, by) < std::min(ay + ah, by + bh);
}

// Which moving ball a bullet fired at the next Tick towards `aim` is expected
// to meet first, with the balls on their present courses: -1 for none. In the
// Tick of its m-th move a ball is tested against the bullet's (m-1)-th place.
// A bullet that misses flies on to the arena's edge, so the whole flight is
// checked, and other balls get a margin, since a bounce can put them in the way.
int FirstBallMet(const Game& g, int b, Point aim) {
  const Sizes z = SizesOf(g);
  const auto& f = g.s.field;
  const MouthPosition mouth = SharkMouth(g);
  const int vx = (aim.x - mouth.x) / kFlightTicks, vy = (aim.y - mouth.y) / kFlightTicks;
  const int edge = g.s.display.ScreenHeight / 2;
  // A ball that bumps the shark is pushed ten pixels towards the centre,
  // right across the bullet's first steps.
  for (int i = 0; i < 8; ++i) {
    if (i == b || !f.Ball[i].Active) continue;
    for (int m = 1; m <= 3; ++m) {
      const int x = f.Ball[i].X + m * f.Ball[i].VX, y = f.Ball[i].Y + m * f.Ball[i].VY;
      if (Overlap(f.Shark.X - 12, f.Shark.Y - 12, z.sharkW + 24, z.sharkH + 24, x, y, z.ballW, z.ballH))
        return i;
    }
  }
  for (int m = 1; m <= 40; ++m) {
    const int bx = mouth.x + vx * (m - 1), by = mouth.y + vy * (m - 1);
    if (m > 1 && (bx - 240) * (bx - 240) + (by - 240) * (by - 240) >= edge * edge) break;
    for (int i = 0; i < 8; ++i) {
      if (!f.Ball[i].Active) continue;
      const int margin = i == b ? 0 : 10;
      const int x = f.Ball[i].X + m * f.Ball[i].VX, y = f.Ball[i].Y + m * f.Ball[i].VY;
      if (Overlap(bx - margin, by - margin, z.bulletW + 2 * margin, z.bulletH + 2 * margin, x, y, z.ballW,
                  z.ballH))
        return i;
    }
  }
  return -1;
}

// Ball b is about to bounce (off the wall or another ball) and so leave its
// present course.
bool AboutToBounce(const Game& g, int b) {
  const Sizes z = SizesOf(g);
  const auto& f = g.s.field;
  for (int m = 0; m <= kMeetTick + 1; ++m) {
    const int x = f.Ball[b].X + m * f.Ball[b].VX, y = f.Ball[b].Y + m * f.Ball[b].VY;
    const int dx = x + z.ballW / 2 - 240, dy = y + z.ballH / 2 - 240, wall = 210 - z.ballW / 2 - 4;
    if (dx * dx + dy * dy >= wall * wall) return true;
    for (int i = 0; i < 8; ++i) {
      if (i == b || !f.Ball[i].Active) continue;
      const int xi = f.Ball[i].X + m * f.Ball[i].VX, yi = f.Ball[i].Y + m * f.Ball[i].VY;
      if (Overlap(x - 4, y - 4, z.ballW + 8, z.ballH + 8, xi, yi, z.ballW, z.ballH)) return true;
    }
  }
  return false;
}

// Inside the arena circle, where the target follows the pointer.
bool TargetCanGo(const Game& g, Point aim) {
  const Sizes z = SizesOf(g);
  const int mx = aim.x - z.targetW / 2 - 240, my = aim.y - z.targetH / 2 - 240;
  const int r = g.s.display.ScreenHeight / 2;
  return mx * mx + my * my <= r * r;
}

bool AnyBulletFlying(const Game& g) {
  return std::any_of(g.s.field.Bullet.begin(), g.s.field.Bullet.end(),
                     [](const FieldObject& o) { return o.Active; });
}

void CheckBall(int ball) {
  if (ball < 0 || ball > 7) throw ScriptError("ball " + std::to_string(ball) + " is not 0..7");
}

void PushMouse(Session& session, Point target) {
  const Sizes z = SizesOf(session.game());
  session.platform().PushEvent(InputEvent{InputEvent::Kind::MouseMove, 0, target.x - z.targetW / 2,
                                          target.y - z.targetH / 2, MouseButton::Left});
}

void PushFire(Session& session) {
  session.platform().PushEvent(InputEvent{InputEvent::Kind::KeyDown, VK_SPACE_KEY, 0, 0, MouseButton::Left});
}

int ParkedBallAt(const Game& g, int slot) { return g.s.field.SlotBall[slot / 4][slot % 4]; }

}  // namespace

void Aim(Session& session, int ball) {
  CheckBall(ball);
  PushMouse(session, AimPoint(session.game(), ball));
}

void Capture(Session& session, int ball, int maxTicks) {
  CheckBall(ball);
  Game& g = session.game();
  int spent = 0;
  while (g.s.field.Ball[ball].Active) {
    if (spent >= maxTicks)
      throw ScriptError("ball " + std::to_string(ball) + " not captured within " + std::to_string(maxTicks) +
                        " ticks");
    const int before = g.s.field.AnswerCount;
    const Point aim = AimPoint(g, ball);
    if (!AnyBulletFlying(g) && TargetCanGo(g, aim) && !AboutToBounce(g, ball) &&
        FirstBallMet(g, ball, aim) == ball) {
      PushMouse(session, aim);
      PushFire(session);
    }
    session.Ticks(1);
    ++spent;
    if (g.s.field.AnswerCount > before && ParkedBallAt(g, before) != ball && g.s.field.Ball[ball].Active)
      throw ScriptError("ball " + std::to_string(ParkedBallAt(g, before)) + " was captured instead of ball " +
                        std::to_string(ball));
    if (g.s.phase.CloseRequested) throw ScriptError("the game closed during capture");
  }
}

namespace {

// Active balls carrying the idiom's characters in order, or nothing.
std::vector<int> BallsSpelling(const Game& g, const std::u16string& idiom) {
  std::vector<int> chosen;
  for (char16_t ch : idiom) {
    int found = -1;
    for (int b = 0; b < 8 && found < 0; ++b) {
      const auto& f = g.s.field;
      if (f.Ball[b].Active && f.BallChar[b] == std::u16string(1, ch) &&
          std::find(chosen.begin(), chosen.end(), b) == chosen.end())
        found = b;
    }
    if (found < 0) return {};
    chosen.push_back(found);
  }
  return chosen;
}

std::u16string Spelled(const Game& g, const std::vector<int>& balls) {
  std::u16string s;
  for (int b : balls) s += g.s.field.BallChar[b];
  return s;
}

}  // namespace

void Answer(Session& session, bool right) {
  Game& g = session.game();
  const auto& f = g.s.field;
  const bool firstMatched = f.RowMatch[0] == 0 || f.RowMatch[1] == 0;
  const int preferred = firstMatched ? 1 : 0;
  std::vector<int> balls;
  int entry = preferred;
  for (int k : {preferred, 1 - preferred}) {
    balls = BallsSpelling(g, g.s.question.RoundIdioms[k].Text);
    entry = k;
    if (!balls.empty()) break;
  }
  if (balls.size() != 4) throw ScriptError("no idiom of the round can be spelled with the moving balls");
  if (!right) {
    const std::u16string idiom = g.s.question.RoundIdioms[entry].Text;
    const std::u16string other = g.s.question.RoundIdioms[1 - entry].Text;
    std::vector<int> wrong = balls;
    do {
      std::rotate(wrong.begin(), wrong.begin() + 1, wrong.end());
    } while (wrong != balls && (Spelled(g, wrong) == idiom || Spelled(g, wrong) == other));
    if (wrong == balls) throw ScriptError("the idiom reads the same in every order");
    balls = wrong;
  }
  // Each ball is parked as a hit would park it, one Tick apart: aimed shots
  // can miss a ball that flees or hit another that crosses, and an answer
  // must give the row it was asked for.
  for (int b : balls) {
    if (g.s.field.AnswerCount >= 8 || !g.s.field.Ball[b].Active) break;
    CaptureBall(g, b, 0);
    session.Ticks(1);
  }
}

}  // namespace nurariko::replay
