/*
 * Drives the playfield rules of the game one call at a time and compares the outcome with
 * positions worked out by hand. A test builds a fresh PlayfieldGame, overwrites the few fields its
 * case depends on, calls a single rule such as UpdateBall or FireBullet, and then reads back the
 * game state, the quads queued in the scene and the sounds played. Most expectations sit in small
 * tables whose rows lie on both sides of a limit. Randomised rules are run over many seeds, so
 * that the extremes are both reached and not exceeded. State must be set after construction,
 * because the fixture's constructor fills in its own defaults, and the scene is cleared before a
 * call whose quads are counted.
 */
#include "game/playfield/playfield.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "tests/game/playfield_fixture.h"

namespace nurariko {
namespace {

using testing::PlayfieldGame;
using testing::SharkFrameHeight;
using testing::SharkFrameWidth;

TEST(RectsOverlap, TouchingEdgesDoNotOverlap) {
  // The last row needs a rule of its own. A rectangle from x 3 to x 3 lies inside 0 to 10, and
  // comparing edges alone (0 < 3 and 3 < 10) would call that an overlap, so an empty rectangle has
  // to be ruled out separately.
  const struct {
    RectI a, b;
    bool overlap;
  } cases[] = {
      {{0, 0, 10, 10}, {5, 5, 15, 15}, true},
      {{0, 0, 10, 10}, {10, 0, 20, 10}, false},  // right edge is exclusive
      {{0, 0, 10, 10}, {0, 10, 10, 20}, false},  // bottom edge is exclusive
      {{0, 0, 10, 10}, {2, 2, 4, 4}, true},      // inside
      {{0, 0, 10, 10}, {9, -5, 30, 1}, true},
      {{0, 0, 10, 10}, {3, 3, 3, 8}, false},  // empty rectangle
  };
  // Each pair is tried both ways round, since the answer must not depend on which rectangle comes
  // first.
  for (const auto& c : cases) {
    EXPECT_EQ(RectsOverlap(c.a, c.b), c.overlap);
    EXPECT_EQ(RectsOverlap(c.b, c.a), c.overlap);
  }
}

// Every field the reset is responsible for is first given a value it must not keep, so a line
// dropped from ResetPlayfield shows up as a leftover. An AnswerCount of 5 stands for a round
// abandoned in its second row, which is what costs the player the streak.
TEST(ResetPlayfield, DealsBallGridAndClearsTheRound) {
  PlayfieldGame t;
  GameState& s = t.g.s;
  s.field.AnswerCount = 5;
  s.score.Streak = 3;
  s.field.RowResult = {1, 2};
  s.field.RowMatch = {0, -1};
  s.field.SlotBall[1][0] = 4;
  s.field.Bullet[6] = FieldObject{10, 10, 3, 3, 0, true, 0};
  s.field.Explosion[9].Active = true;
  s.field.Target = FieldObject{5, 6, 0, 0, 0, false, 0};
  // The shark is switched off but given an angle and a direction. The reset has to bring it back
  // without moving it: Angle 123 and Mode 1 are expected unchanged below.
  s.field.Shark = FieldObject{1, 2, 0, 0, 123, false, 1};
  s.question.VerdictBannerVisible = s.question.NewRecordBlink = true;
  s.phase.GameClearShown = s.phase.StageCleared = s.phase.GameOverShown = s.phase.SharkDestroyed = true;

  ResetPlayfield(t.g);

  // Three balls to a row, 60 pixels apart, starting at (150, 150): ball i is at 150 + 60 * (i %
  // 3), 150 + 60 * (i / 3). Ball 7 gives (210, 270), and the ninth place stays empty.
  const int grid[8][2] = {{150, 150}, {210, 150}, {270, 150}, {150, 210},
                          {210, 210}, {270, 210}, {150, 270}, {210, 270}};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(s.field.Ball[i].X, grid[i][0]) << i;
    EXPECT_EQ(s.field.Ball[i].Y, grid[i][1]) << i;
    EXPECT_TRUE(s.field.Ball[i].Active);
    EXPECT_FALSE(s.field.Bullet[i].Active);
  }
  EXPECT_EQ(s.field.Bullet[6].VX, 0);
  EXPECT_EQ(s.field.Bullet[6].VY, 0);
  EXPECT_EQ(s.score.Streak, 0);
  // Stops the test here when nothing was drawn, because back() on an empty vector is undefined.
  ASSERT_FALSE(t.small().drawn.empty());
  EXPECT_EQ(t.small().drawn.back(), "連続正解:0");
  EXPECT_EQ(s.field.AnswerCount, 0);
  EXPECT_EQ(s.field.RowResult, (std::array<std::int32_t, 2>{0, 0}));
  EXPECT_EQ(s.field.RowMatch, (std::array<std::int32_t, 2>{-1, -1}));
  EXPECT_EQ(s.field.SlotBall[1][0], -1);
  EXPECT_TRUE(s.field.Target.Active);
  EXPECT_EQ(s.field.Target.X, 240);
  EXPECT_EQ(s.field.Target.Y, 240);
  EXPECT_FALSE(s.field.Explosion[9].Active);
  EXPECT_TRUE(s.field.Shark.Active);
  EXPECT_EQ(s.field.Shark.Angle, 123);
  EXPECT_EQ(s.field.Shark.Mode, 1);
  EXPECT_FALSE(s.question.VerdictBannerVisible || s.question.NewRecordBlink);
  EXPECT_FALSE(s.phase.GameClearShown || s.phase.StageCleared || s.phase.GameOverShown ||
               s.phase.SharkDestroyed);
}

// Eight captures mean both rows were filled, so this reset follows a finished question. The streak
// survives, and its text is not redrawn either, which the empty list of drawn strings shows.
TEST(ResetPlayfield, CompletedQuestionKeepsStreak) {
  PlayfieldGame t;
  t.g.s.field.AnswerCount = 8;
  t.g.s.score.Streak = 3;
  ResetPlayfield(t.g);
  EXPECT_EQ(t.g.s.score.Streak, 3);
  EXPECT_TRUE(t.small().drawn.empty());
}

TEST(ResetPlayfield, BallSpeedsSpanMinusTwoToTwoAndNeverStandStill) {
  PlayfieldGame t;
  // Starting from the opposite ends of int lets the first ball set both values. Comparing the
  // final extremes for equality then proves two things at once: no speed passes 2 in either
  // direction, and both limits do occur.
  int lowest = INT_MAX, highest = INT_MIN;
  for (std::uint32_t seed = 0; seed < 100; ++seed) {
    t.g.s.rng.seed(seed);
    ResetPlayfield(t.g);
    for (const FieldObject& b : t.g.s.field.Ball) {
      // A speed of zero on one axis is allowed; only a ball at rest on both is an error.
      EXPECT_FALSE(b.VX == 0 && b.VY == 0);
      lowest = std::min({lowest, b.VX, b.VY});
      highest = std::max({highest, b.VX, b.VY});
    }
  }
  EXPECT_EQ(lowest, -2);
  EXPECT_EQ(highest, 2);
}

// The new speed is the old one reversed plus an offset from -2 to 2, cut off at the limit.
// Starting from 4 with limit 4, that is -6 to -2, cut to -4 to -2. With limit 2 the same range
// collapses to -2, whatever the seed.
TEST(RandomizeBallVelocity, ReversesWithinSpeedLimitOfTheRound) {
  const struct {
    std::int32_t answerCount, startV, lowest, highest;
  } cases[] = {
      {0, 0, -2, 2},   // reversed zero: 2 - Random(5)
      {3, 4, -2, -2},  // limit 2 until the first row is full
      {4, 4, -4, -2},  // limit 4 from the fourth capture on
      {8, -4, 2, 4},
  };
  for (const auto& c : cases) {
    PlayfieldGame t;
    t.g.s.field.AnswerCount = c.answerCount;
    int lowest = INT_MAX, highest = INT_MIN;
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
      t.g.s.rng.seed(seed);
      // The start speed is restored for every seed, since the result depends on the speed before
      // the call. The reference is to the ball in the game state, so it sees what
      // RandomizeBallVelocity writes.
      FieldObject& b = t.g.s.field.Ball[2] = FieldObject{100, 100, c.startV, c.startV, 0, true, 0};
      RandomizeBallVelocity(t.g, 2);
      EXPECT_FALSE(b.VX == 0 && b.VY == 0);
      lowest = std::min({lowest, b.VX, b.VY});
      highest = std::max({highest, b.VX, b.VY});
    }
    EXPECT_EQ(lowest, c.lowest) << "answer count " << c.answerCount;
    EXPECT_EQ(highest, c.highest) << "answer count " << c.answerCount;
  }
}

// Balls are 30 x 30: the wall lies where the centre is 195 from (240, 240).
TEST(UpdateBall, ArenaWallNudgesTowardsCentreLine) {
  // Two different points are in play. The distance is taken from the ball's centre, but the
  // direction of the 5-pixel nudge comes from its top-left corner: at (240, 420) the centre is at
  // x 255, right of the middle, yet X stays because the corner is exactly at 240.
  const struct {
    int x, y, expectX, expectY;
  } cases[] = {
      {240, 420, 240, 415},                        // X exactly 240 stays
      {20, 240, 25, 240},                          // Y exactly 240 stays
      {440, 100, 435, 105}, {420, 225, 415, 230},  // centre exactly 195 away
      {419, 225, 419, 225},                        // 194 away: inside
      {200, 200, 200, 200},
  };
  for (const auto& c : cases) {
    PlayfieldGame t;
    // The ball has no speed and nothing else is active, so a change in its position can only come
    // from the wall.
    const FieldObject& ball = t.LoneBall(0, c.x, c.y);
    UpdateBall(t.g, 0);
    EXPECT_EQ(ball.X, c.expectX) << c.x << "," << c.y;
    EXPECT_EQ(ball.Y, c.expectY) << c.x << "," << c.y;
  }
}

TEST(UpdateBall, OverlappingBallStepsBesideTheOtherOne) {
  // The moved ball lands 31 pixels from the other one on both axes, its size of 30 plus a gap of
  // 1. In the first row it is left of and below the other, giving 110 - 31 = 79 and 95 + 31 = 126.
  // Equal coordinates count as left or above.
  const struct {
    int ax, ay, ix, iy, expectX, expectY;
  } cases[] = {
      {100, 100, 110, 95, 79, 126},
      {150, 150, 150, 160, 119, 129},  // equal X: to the left
      {160, 160, 150, 150, 181, 181},
      {150, 150, 180, 150, 150, 150},  // touching only
  };
  for (const auto& c : cases) {
    PlayfieldGame t;
    const FieldObject& a = t.LoneBall(0, c.ax, c.ay);
    t.g.s.field.Ball[5] = FieldObject{c.ix, c.iy, 0, 0, 0, true, 0};
    UpdateBall(t.g, 0);
    EXPECT_EQ(a.X, c.expectX) << c.ax << "," << c.ay;
    EXPECT_EQ(a.Y, c.expectY) << c.ax << "," << c.ay;
    // Only the ball being updated gives way; the one it ran into keeps its place.
    EXPECT_EQ(t.g.s.field.Ball[5].X, c.ix);
  }
}

// The others are checked once, in index order, each against the current position. Ball 2 sends the
// ball from (129, 119) to 120 + 31 = 151 and 110 + 31 = 141. That overlaps ball 1 again, and the
// expected result leaves it so: earlier balls are not revisited in the same call.
TEST(UpdateBall, LaterBallsMeetTheNewPlace) {
  PlayfieldGame t;
  const FieldObject& a = t.LoneBall(0, 150, 150);
  t.g.s.field.Ball[1] = FieldObject{160, 150, 0, 0, 0, true, 0};  // sends a to (129, 119)
  t.g.s.field.Ball[2] = FieldObject{120, 110, 0, 0, 0, true, 0};  // only there does a meet it
  UpdateBall(t.g, 0);
  EXPECT_EQ(a.X, 151);
  EXPECT_EQ(a.Y, 141);
}

// The shark (frame 0, 60 x 50) at (210, 35) has its body at (225, 50)-(255, 70);
// a ball at (220, 45) bumps it and is pushed to (230, 55).
struct Bump : PlayfieldGame {
  Bump() {
    LoneBall(7, 220, 45);
    // Must come after LoneBall, which switches the shark off.
    g.s.field.Shark = FieldObject{210, 35, 0, 0, 0, true, 0};
    g.s.phase.PlayActive = true;
  }
  const FieldObject& ball() { return g.s.field.Ball[7]; }
};

TEST(UpdateBall, SharkBumpHurtsByCorrectAnswersAndCaptures) {
  // The more questions answered correctly, the fewer captures it takes before a bump hurts: 4
  // captures at 10 correct answers, 3 at 20, and none from 26 on. The rows pair a harmless count
  // with a harmful one close to these steps. The last row shows that nothing hurts while play is
  // not active.
  const struct {
    std::int32_t correct, answers;
    bool playing, hurts;
  } cases[] = {
      {9, 8, true, false},   {10, 3, true, false}, {10, 4, true, true},  {19, 4, true, true},
      {20, 2, true, false},  {20, 3, true, true},  {22, 1, true, false}, {23, 2, true, true},
      {24, 0, true, false},  {25, 1, true, true},  {26, 0, true, true},  {99, 0, true, true},
      {26, 8, false, false},
  };
  for (const auto& c : cases) {
    Bump t;
    t.g.s.score.CorrectCount = c.correct;
    t.g.s.field.AnswerCount = c.answers;
    t.g.s.phase.PlayActive = c.playing;
    UpdateBall(t.g, 7);
    SCOPED_TRACE(::testing::Message() << "correct " << c.correct << " answers " << c.answers);
    // The push is expected in every row, including those where the bump does no harm.
    EXPECT_EQ(t.ball().X, 230);
    EXPECT_EQ(t.ball().Y, 55);
    EXPECT_EQ(t.g.s.score.Health, c.hurts ? 19 : 20);
    EXPECT_EQ(t.hp.TakeSoundPlays(), c.hurts ? std::vector<int>{7} : std::vector<int>{});
    // The explosion appears where the ball was pushed to, (230, 55), not where it met the shark.
    const FieldObject& e = t.g.s.field.Explosion[0];
    EXPECT_EQ(e.Active, c.hurts);
    if (c.hurts) {
      EXPECT_EQ(e.Mode, 0);
      EXPECT_EQ(e.X, 230);
      EXPECT_EQ(e.Y, 55);
      EXPECT_EQ(t.g.s.field.ExplosionStart[0], t.hp.Now());
    }
  }
}

TEST(UpdateBall, BumpWithoutFreeExplosionStillCostsHealth) {
  Bump t;
  t.g.s.score.CorrectCount = 26;
  // Fills every explosion slot, with X set to 1 as a marker. A small explosion that finds no free
  // slot is dropped instead of replacing a running one, but the health is lost all the same.
  for (auto& e : t.g.s.field.Explosion) e = FieldObject{1, 2, 0, 0, 0, true, 0};
  UpdateBall(t.g, 7);
  EXPECT_EQ(t.g.s.score.Health, 19);
  for (const auto& e : t.g.s.field.Explosion) EXPECT_EQ(e.X, 1);
}

// Once the last health is gone, the update of this ball ends. The bullet lies on the ball and
// would otherwise capture it, so an active ball, an active bullet and a count of 0 together show
// that the capture step was not reached.
TEST(UpdateBall, LastHealthDestroysSharkAndSkipsBulletTest) {
  Bump t;
  t.g.s.score.CorrectCount = 26;
  t.g.s.score.Health = 1;
  t.g.s.field.Bullet[0] = FieldObject{235, 60, 0, 0, 0, true, 0};  // on the pushed ball
  UpdateBall(t.g, 7);
  EXPECT_EQ(t.g.s.score.Health, 0);
  EXPECT_TRUE(t.g.s.phase.SharkDestroyed);
  EXPECT_FALSE(t.g.s.field.Shark.Active);
  EXPECT_EQ(t.hp.TakeSoundPlays(), (std::vector<int>{7, 8}));
  // Mode 0 is the small bump explosion and Mode 1 the shark's blast. On the fatal bump only the
  // blast may be started.
  for (const auto& e : t.g.s.field.Explosion) EXPECT_FALSE(e.Active && e.Mode == 0);
  EXPECT_TRUE(t.ball().Active);
  EXPECT_TRUE(t.g.s.field.Bullet[0].Active);
  EXPECT_EQ(t.g.s.field.AnswerCount, 0);
}

TEST(UpdateBall, BulletCapturesBallIntoNextSlot) {
  const struct {
    std::int32_t answers;
    // A capture count gives row count / 4 and column count % 4, and the slots are 35 pixels apart
    // across and 135 down. Count 5 is row 1, column 1: 480 + 35 = 515 and 48 + 135 = 183. None of
    // these counts fills a row, so judging does not come into it.
    int slotX, slotY;
  } cases[] = {{0, 480, 48}, {2, 550, 48}, {5, 515, 183}, {6, 550, 183}};
  for (const auto& c : cases) {
    PlayfieldGame t;
    t.LoneBall(3, 100, 100);
    t.g.s.field.BallChar[3] = u"漢";
    t.g.s.field.AnswerCount = c.answers;
    t.g.s.field.Bullet[1] = FieldObject{110, 110, 0, 0, 0, true, 0};
    // Also lies on the ball at (100, 100). Bullet 1 is tested first and sends the ball to its
    // slot, so this one no longer meets anything.
    t.g.s.field.Bullet[2] = FieldObject{120, 105, 0, 0, 0, true, 0};
    t.g.s.field.Bullet[4] = FieldObject{300, 300, 0, 0, 0, true, 0};
    UpdateBall(t.g, 3);
    SCOPED_TRACE(c.answers);
    const FieldObject& ball = t.g.s.field.Ball[3];
    EXPECT_EQ(ball.X, c.slotX);
    EXPECT_EQ(ball.Y, c.slotY);
    EXPECT_FALSE(ball.Active);
    EXPECT_EQ(ball.VX, 0);
    const int r = c.answers / 4, col = c.answers % 4;
    EXPECT_EQ(t.g.s.field.AnswerSlot[r][col].Char, u"漢");
    EXPECT_EQ(t.g.s.field.SlotBall[r][col], 3);
    EXPECT_EQ(t.g.s.field.AnswerCount, c.answers + 1);
    EXPECT_FALSE(t.g.s.field.Bullet[1].Active);
    EXPECT_TRUE(t.g.s.field.Bullet[2].Active);  // a parked ball is not hit twice
    EXPECT_TRUE(t.g.s.field.Bullet[4].Active);
    EXPECT_EQ(t.hp.TakeSoundPlays(), std::vector<int>{1});
  }
}

// Three characters are already parked and the ball carries the fourth, so the capture itself has
// to trigger the comparison with the round's idioms. The fixture starts RowMatch at -1, which
// makes the 0 expected here a real match and not a default.
TEST(UpdateBall, FourthCaptureJudgesTheRowAtOnce) {
  PlayfieldGame t;
  GameState& s = t.g.s;
  s.question.RoundIdioms[0] = {u"挙措進退", 0};
  s.question.RoundIdioms[1] = {u"気宇壮大", 1};
  const char16_t* first[3] = {u"挙", u"措", u"進"};
  for (int c = 0; c < 3; ++c) s.field.AnswerSlot[0][c].Char = first[c];
  s.field.AnswerCount = 3;
  t.LoneBall(6, 100, 100);
  s.field.BallChar[6] = u"退";
  s.field.Bullet[0] = FieldObject{110, 110, 0, 0, 0, true, 0};
  UpdateBall(t.g, 6);
  EXPECT_EQ(s.field.AnswerCount, 4);
  EXPECT_EQ(s.field.RowResult[0], 1);
  EXPECT_EQ(s.field.RowMatch[0], 0);
}

TEST(UpdateBall, CountOutsideTheRowsParksNothing) {
  // Neither count names a slot: 8 / 4 is row 2 of a two-row table, and -1 % 4 is -1 in C++. The
  // capture has to be refused before either is used as an index.
  for (std::int32_t answers : {8, -1}) {
    PlayfieldGame t;
    t.LoneBall(0, 100, 100);
    t.g.s.field.AnswerCount = answers;
    t.g.s.field.Bullet[0] = FieldObject{110, 110, 0, 0, 0, true, 0};
    UpdateBall(t.g, 0);
    EXPECT_TRUE(t.g.s.field.Ball[0].Active);
    EXPECT_EQ(t.g.s.field.AnswerCount, answers);
  }
}

TEST(PlaceShark, SteersWrapsAndPicksFrame) {
  // Player leaves the steering to the buttons. The other three are the states in which the shark
  // swims by itself, 3 degrees a call in its current direction and without the stage-2 drift: 336
  // becomes 339 even in stage 2.
  enum Who { Player, Title, Cleared, RoundDone };
  const struct {
    std::int32_t angle, dir;
    bool left, right;
    std::int32_t stage;
    Who who;
    std::int32_t expectAngle, expectDir;
    // The circle is cut into eight sectors of 45 degrees that change at 24, 69, 114 and so on, so
    // the sector is (angle + 21) / 45, with 8 counting as 0. Clockwise the frame is the sector
    // itself. The other way it is 8 plus the sector counted backwards: 24 degrees is sector 1, so
    // frame 8 + 7 = 15.
    int frame;
  } cases[] = {
      {359, 0, false, true, 1, Player, 1, 0, 0},      // 361 wraps to 1
      {358, 0, false, true, 1, Player, 360, 0, 0},    // 360 stays, sector 0
      {1, 0, true, false, 1, Player, 359, 1, 8},      // -1 wraps to 359
      {100, 1, true, true, 1, Player, 100, 0, 2},     // both: -2, +2, clockwise
      {100, 1, true, true, 2, Player, 101, 0, 2},     // then the stage-2 drift
      {200, 1, false, false, 2, Player, 199, 1, 12},  // drift follows the direction
      {200, 1, false, false, 1, Player, 200, 1, 12}, {23, 0, false, false, 1, Player, 23, 0, 0},
      {24, 0, false, false, 1, Player, 24, 0, 1},    {24, 1, false, false, 1, Player, 24, 1, 15},
      {68, 0, false, false, 1, Player, 68, 0, 1},    {69, 0, false, false, 1, Player, 69, 0, 2},
      {338, 0, false, false, 1, Player, 338, 0, 7},  {338, 1, false, false, 1, Player, 338, 1, 9},
      {10, 1, true, true, 1, Title, 7, 1, 8},  // swims by itself, buttons ignored
      {336, 0, true, false, 2, Cleared, 339, 0, 0},  {0, 1, false, true, 1, RoundDone, 357, 1, 8},
      {159, 1, false, false, 1, Player, 159, 1, 12}, {249, 0, false, false, 1, Player, 249, 0, 6},
  };
  for (const auto& c : cases) {
    PlayfieldGame t;
    GameState& s = t.g.s;
    s.field.Shark.Angle = c.angle;
    s.field.Shark.Mode = c.dir;
    s.score.Stage = c.stage;
    s.phase.TitleActive = c.who == Title;
    s.phase.StageCleared = c.who == Cleared;
    s.field.AnswerCount = c.who == RoundDone ? 8 : 0;
    t.hp.SetButton(0, c.left);
    t.hp.SetButton(1, c.right);
    // Empties the scene so that the single quad counted below is the shark's.
    s.display.scene.ClearTarget();
    PlaceShark(t.g);
    SCOPED_TRACE(::testing::Message() << "angle " << c.angle << " dir " << c.dir);
    EXPECT_EQ(s.field.Shark.Angle, c.expectAngle);
    EXPECT_EQ(s.field.Shark.Mode, c.expectDir);
    // The picture size identifies the frame, because no two shark pictures in the test archive are
    // equally large.
    EXPECT_EQ(s.display.SharkTexture->Width(), SharkFrameWidth(c.frame));
    EXPECT_EQ(s.display.SharkTexture->Height(), SharkFrameHeight(c.frame));
    ASSERT_EQ(s.display.scene.Count(), 1u);
    const OverlayQuad& q = s.display.scene.Quad(0);
    EXPECT_EQ(q.texture, s.display.SharkTexture.get());
    EXPECT_EQ(q.originX, float(s.field.Shark.X));
    EXPECT_EQ(q.originY, float(s.field.Shark.Y));
    EXPECT_EQ(q.vertices[0].colour, 0xFFFFFFFFu);
  }
}

TEST(PlaceShark, OrbitsTheCentreAtRadius180) {
  // The centre of the picture is at 240 + 180 * sin(angle), 240 - 180 * cos(angle), rounded to
  // whole pixels, and half the size of the current frame is then taken off. The frame therefore
  // has to be chosen before the position is worked out; at 45 degrees, 240 + 127 - 61 / 2 = 337.
  const struct {
    std::int32_t angle;
    int x, y;  // frame n is (60 + n) x (50 + n)
  } cases[] = {
      {0, 210, 35},     // frame 0: 240 - 30, 240 - 180 - 25
      {30, 300, 59},    // frame 1: 90 + 240 - 30, 240 - 156 - 25
      {45, 337, 88},    // frame 1: 127.28 -> 127
      {90, 389, 214},   // frame 2
      {180, 208, 393},  // frame 4
      {270, 27, 212},   // frame 6: -180 + 240 - 33, 240 - 0 - 28
      {360, 210, 35},
  };
  for (const auto& c : cases) {
    PlayfieldGame t;
    t.g.s.field.Shark.Angle = c.angle;
    PlaceShark(t.g);
    EXPECT_EQ(t.g.s.field.Shark.X, c.x) << c.angle;
    EXPECT_EQ(t.g.s.field.Shark.Y, c.y) << c.angle;
  }
}

// The shark stands at (100, 200) with frame n loaded; the target is 20 x 22.
TEST(FireBullet, StartsAtMouthAndCrossesTargetCentreInFiveTicks) {
  const struct {
    std::int32_t angle, dir;
    // The speed is the way from the bullet's own corner to the target's centre, divided by 5 and
    // cut to a whole number. For the first row the centre is (310, 311), so (310 - 160) / 5 = 30
    // and (311 - 250) / 5 = 12. The bullet can thus pass the centre by up to 4 pixels on each
    // axis.
    int frame, targetX, targetY, x, y, vx, vy;
  } cases[] = {
      {0, 0, 0, 300, 300, 160, 250, 30, 12},     // bottom-right corner
      {0, 1, 8, 300, 300, 100, 258, 42, 10},     // bottom-left
      {30, 1, 15, 300, 300, 100, 232, 42, 15},   // left middle
      {120, 0, 3, 300, 300, 100, 226, 42, 17},   // left middle
      {180, 0, 4, 300, 300, 100, 200, 42, 22},   // top-left
      {210, 1, 11, 300, 300, 171, 230, 27, 16},  // right middle
      {300, 1, 9, 300, 300, 134, 259, 35, 10},   // bottom middle
      {0, 0, 0, 3, 0, 160, 250, -29, -47},       // truncates towards zero
      {0, 0, 0, 147, 236, 160, 250, 0, 0},       // within 4 pixels: stays put
  };
  for (const auto& c : cases) {
    PlayfieldGame t;
    GameState& s = t.g.s;
    s.field.Shark = FieldObject{100, 200, 0, 0, c.angle, true, c.dir};
    // The mouth is found from the size of the loaded picture, so the frame has to match the angle
    // and direction of the case.
    LoadTextureByName(t.g, *s.display.SharkTexture, "same" + std::to_string(c.frame) + ".bmp");
    s.field.Target.X = c.targetX;
    s.field.Target.Y = c.targetY;
    // Occupies the first slot, which makes the new bullet go into slot 1.
    s.field.Bullet[0].Active = true;
    FireBullet(t.g);
    SCOPED_TRACE(::testing::Message() << "angle " << c.angle << " dir " << c.dir);
    const FieldObject& b = s.field.Bullet[1];
    EXPECT_TRUE(b.Active);
    EXPECT_EQ(b.X, c.x);
    EXPECT_EQ(b.Y, c.y);
    EXPECT_EQ(b.VX, c.vx);
    EXPECT_EQ(b.VY, c.vy);
    EXPECT_EQ(t.hp.TakeSoundPlays(), std::vector<int>{0});
  }
}

// The shot is heard even when no bullet can start, and the bullets in flight are left alone.
TEST(FireBullet, AllSlotsBusyOnlySounds) {
  PlayfieldGame t;
  for (auto& b : t.g.s.field.Bullet) b = FieldObject{1, 1, 0, 0, 0, true, 0};
  FireBullet(t.g);
  EXPECT_EQ(t.hp.TakeSoundPlays(), std::vector<int>{0});
  for (const auto& b : t.g.s.field.Bullet) EXPECT_EQ(b.X, 1);
}

TEST(UpdateBullets, RetiresAtArenaEdgeButDrawsThatTick) {
  // Distance is measured from the bullet's top-left corner after it has moved. At (240, 0) the
  // corner is exactly 240 away and the bullet retires, although the centre of its 8 x 6 picture
  // would still be inside.
  const struct {
    int x, y, vx, vy;
    bool staysActive;
  } cases[] = {
      {240, 5, 0, -5, false},    // reaches (240, 0): exactly 240 away
      {240, 10, 0, -5, true},    // (240, 5)
      {405, 405, 5, 5, false},   // (410, 410): 170^2 * 2 > 240^2
      {404, 404, 5, 5, true},    // (409, 409)
      {-10, 240, 10, 0, false},  // (0, 240)
  };
  for (const auto& c : cases) {
    PlayfieldGame t;
    GameState& s = t.g.s;
    s.field.Bullet[5] = FieldObject{c.x, c.y, c.vx, c.vy, 0, true, 0};
    s.field.Target = FieldObject{50, 60, 0, 0, 0, true, 0};
    s.display.scene.ClearTarget();
    UpdateBullets(t.g);
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    const FieldObject& b = s.field.Bullet[5];
    EXPECT_EQ(b.Active, c.staysActive);
    EXPECT_EQ(b.VX, c.staysActive ? c.vx : 0);
    // The bullet's quad comes first and the target's second: UpdateBullets also draws the target,
    // after the bullets. The bullet is drawn at its new position even when this call retires it.
    ASSERT_EQ(s.display.scene.Count(), 2u);
    EXPECT_EQ(s.display.scene.Quad(0).texture, s.display.BulletTexture.get());
    EXPECT_EQ(s.display.scene.Quad(0).originX, float(c.x + c.vx));
    EXPECT_EQ(s.display.scene.Quad(0).originY, float(c.y + c.vy));
    EXPECT_EQ(s.display.scene.Quad(1).texture, s.display.TargetTexture.get());
    EXPECT_EQ(s.display.scene.Quad(1).originX, 50.f);
  }
}

TEST(PlaceTarget, FollowsMouseInsideArenaCircleOnly) {
  // Exactly 240 from the centre still counts as inside, unlike for bullets, which retire at that
  // distance. At (70, 70) the sum of squares is 2 * 170 * 170 = 57800, just over 240 * 240 =
  // 57600. Outside the circle the target is hidden and keeps its last position.
  const struct {
    int mx, my;
    bool visible;
  } cases[] = {{480, 240, true}, {481, 240, false}, {0, 240, true}, {70, 70, false}, {300, 100, true}};
  for (const auto& c : cases) {
    PlayfieldGame t;
    FieldObject& target = t.g.s.field.Target;
    target = FieldObject{11, 12, 0, 0, 0, true, 0};
    PlaceTarget(t.g, c.mx, c.my);
    EXPECT_EQ(target.Active, c.visible) << c.mx << "," << c.my;
    EXPECT_EQ(target.X, c.visible ? c.mx : 11);
    EXPECT_EQ(target.Y, c.visible ? c.my : 12);
  }
}

TEST(UpdateExplosions, StillExplosionLastsOneSecond) {
  PlayfieldGame t;
  GameState& s = t.g.s;
  s.field.Explosion[3] = FieldObject{10, 20, 0, 0, 0, true, 0};
  s.field.ExplosionStart[3] = t.hp.Now();
  // The steps build on each other, so the explosion's age is 1000, 1001 and then 1026 ms. It ends
  // only once it is older than 1000 ms, and it is still drawn in the call that ends it.
  const struct {
    std::uint32_t advance;
    bool active, drawn;
  } steps[] = {{1000, true, true}, {1, false, true}, {25, false, false}};
  for (const auto& step : steps) {
    t.hp.Advance(step.advance);
    s.display.scene.ClearTarget();
    UpdateExplosions(t.g);
    EXPECT_EQ(s.field.Explosion[3].Active, step.active);
    ASSERT_EQ(s.display.scene.Count(), step.drawn ? 1u : 0u);
    if (step.drawn) {
      EXPECT_EQ(s.display.scene.Quad(0).texture, s.display.ExplosionTexture.get());
      EXPECT_EQ(s.display.scene.Quad(0).vertices[0].colour, 0xC8FFFFFFu);
    }
  }
}

TEST(UpdateExplosions, StillExplosionEndsAcrossClockWrap) {
  PlayfieldGame t;
  // The 32-bit clock is 256 ms short of starting again from 0. The age has to be an unsigned
  // 32-bit difference: 0x100 - 0xFFFFFF00 gives 0x200, or 512, where a wider signed type would
  // give a negative age and an explosion that does not end.
  t.hp.SetNow(0xFFFFFF00u);
  t.g.s.field.Explosion[0] = FieldObject{10, 20, 0, 0, 0, true, 0};
  t.g.s.field.ExplosionStart[0] = t.hp.Now();
  t.hp.SetNow(0x100);  // 512 ms later
  UpdateExplosions(t.g);
  EXPECT_TRUE(t.g.s.field.Explosion[0].Active);
  // Brings the age to 512 + 489 = 1001 ms, the first value past the limit.
  t.hp.Advance(489);
  UpdateExplosions(t.g);
  EXPECT_FALSE(t.g.s.field.Explosion[0].Active);
}

TEST(DestroyShark, LaunchesBlastAndClearsMessages) {
  PlayfieldGame t;
  GameState& s = t.g.s;
  s.phase.PlayActive = s.phase.CountdownRunning = true;
  s.phase.MessageLine1 = "one";
  s.phase.MessageLine2 = "two";
  s.field.Shark = FieldObject{300, 20, 0, 0, 90, true, 0};
  // Keeps slot 0 busy, so the blast goes into slot 1, which the loop frees again before each
  // launch.
  s.field.Explosion[0] = FieldObject{0, 0, 0, 0, 0, true, 0};
  for (std::uint32_t seed = 0; seed < 30; ++seed) {
    s.rng.seed(seed);
    s.field.Explosion[1].Active = false;
    DestroyShark(t.g);
    const FieldObject& blast = s.field.Explosion[1];
    EXPECT_TRUE(blast.Active);
    EXPECT_EQ(blast.Mode, 1);
    EXPECT_EQ(blast.X, 300);
    EXPECT_EQ(blast.Y, 20);
    // A blast ends by leaving the screen, and that is what leads on to the game over display. One
    // standing still would hold the game in between for good.
    EXPECT_FALSE(blast.VX == 0 && blast.VY == 0);
    EXPECT_TRUE(blast.VX >= -5 && blast.VX <= 5 && blast.VY >= -5 && blast.VY <= 5);
  }
  EXPECT_FALSE(s.phase.PlayActive || s.phase.CountdownRunning || s.field.Shark.Active);
  EXPECT_TRUE(s.phase.SharkDestroyed);
  EXPECT_EQ(t.hp.TakeSoundPlays().front(), 8);
  EXPECT_EQ(s.phase.MessageLine1, "");
  EXPECT_EQ(s.phase.MessageLine2, "");
}

// The blast picture is 80 x 70 on a 640 x 480 screen.
TEST(UpdateExplosions, BlastLeavingScreenEndsInGameOver) {
  // The blast is gone only when its whole picture is past an edge with at least a pixel to spare:
  // X above 640 or below -80, Y above 480 or below -70. It has no speed here, so the position
  // given is the one tested.
  const struct {
    int x, y;
    bool gone;
  } cases[] = {
      {641, 100, true}, {640, 100, false}, {-81, 100, true}, {-80, 100, false},
      {100, -71, true}, {100, -70, false}, {100, 481, true}, {100, 480, false},
  };
  for (const auto& c : cases) {
    PlayfieldGame t;
    GameState& s = t.g.s;
    s.phase.SharkDestroyed = true;
    s.field.Explosion[4] = FieldObject{c.x, c.y, 0, 0, 0, true, 1};
    s.display.scene.ClearTarget();
    UpdateExplosions(t.g);
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(s.phase.GameOverShown, c.gone);
    EXPECT_EQ(s.phase.SharkDestroyed, !c.gone);
    EXPECT_EQ(s.field.Explosion[4].Active, !c.gone);
    ASSERT_EQ(s.display.scene.Count(), 1u);
    EXPECT_EQ(s.display.scene.Quad(0).texture, s.display.SharkBlastTexture.get());
    EXPECT_EQ(s.display.scene.Quad(0).vertices[0].colour, 0xC8FFFFFFu);
    if (!c.gone) continue;
    EXPECT_EQ(t.hp.TakeSoundPlays(), std::vector<int>{6});
    // The banner starts as an empty texture, so a width of 300 shows that the game over picture
    // was loaded into it.
    EXPECT_EQ(s.display.ResultBanner->Width(), 300);  // GameOver.bmp
    EXPECT_EQ(s.phase.MessageLine1, "サメが泣いています、さめざめと・・・。");
    EXPECT_EQ(s.phase.MessageLine2, "気を取り直してShiftキーを押してください。");
  }
}

TEST(DestroyShark, BlastTakesOldestExplosionWhenAllSlotsAreBusy) {
  PlayfieldGame t;
  GameState& s = t.g.s;
  for (int k = 0; k < 16; ++k) {
    s.field.Explosion[k] = FieldObject{k, k, 0, 0, 0, true, 0};
    // Slot 5 is 900 ms old and the next oldest, slot 15, only 150 ms. Unlike a small explosion,
    // the blast must have a slot, as the game over display depends on it, so it replaces the
    // oldest.
    s.field.ExplosionStart[k] = t.hp.Now() - (k == 5 ? 900 : 10 * k);
  }
  s.field.Shark = FieldObject{200, 0, 0, 0, 0, true, 0};
  DestroyShark(t.g);
  EXPECT_EQ(s.field.Explosion[5].Mode, 1);
  EXPECT_EQ(s.field.Explosion[5].X, 200);
  for (int k = 0; k < 16; ++k) {
    if (k != 5) {
      EXPECT_EQ(s.field.Explosion[k].Mode, 0) << k;
    }
  }
  // However it was aimed, the blast is off the screen within 500 Ticks.
  for (int tick = 0; tick < 500 && !s.phase.GameOverShown; ++tick) {
    // The slowest blast moves 1 pixel a Tick along one axis. From (200, 0) the longest way out is
    // downwards, 481 Ticks until Y passes 480, so 500 is enough for every direction.
    t.hp.Advance(25);
    UpdateExplosions(t.g);
  }
  EXPECT_TRUE(s.phase.GameOverShown);
}

}  // namespace
}  // namespace nurariko
