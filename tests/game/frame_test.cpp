/*
 * Runs ComposeFrame on a headless game and checks which sprites it queues, in which order, where
 * and in what colour. A test sets fields of the game state, composes a frame, and compares the
 * scene's quads with a list written by hand. Queue turns the quads into Sprites, using NameOf to
 * trace each texture pointer back to the display object that owns it. Time comes from the
 * platform's own clock, which moves when a test advances it, so blinking and expiry can be checked
 * to the millisecond.
 */
#include "game/playfield/frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "game/playfield/draw_helpers.h"
#include "tests/game/busiest_screen.h"
#include "tests/game/playfield_fixture.h"

namespace nurariko {
namespace {

using testing::PlayfieldGame;

// A queued quad in a form that can be compared and printed: the owner's name in place of the
// texture pointer, the quad's origin, and one colour for the whole sprite. The defaulted
// comparison is exact, also for the floats.
struct Sprite {
  std::string name;
  float x, y;
  Colour colour;
  bool operator==(const Sprite&) const = default;
};

// GoogleTest prints mismatched sprites through this. std::hex sticks to the stream, so std::dec
// has to follow or later integers would come out in hex.
std::ostream& operator<<(std::ostream& os, const Sprite& s) {
  return os << s.name << " @" << s.x << "," << s.y << " #" << std::hex << s.colour << std::dec;
}

// Compares addresses, not pictures, so two textures with the same content keep separate names. An
// empty result means the texture is not in this array.
template <std::size_t N>
std::string FindName(const std::array<std::unique_ptr<Texture>, N>& textures, const char* name,
                     const Texture* t) {
  for (std::size_t i = 0; i < N; ++i) {
    if (textures[i].get() == t) return std::string(name) + "[" + std::to_string(i) + "]";
  }
  return "";
}

// Looks through the single textures first, then the arrays. An unknown texture becomes "?" so that
// it still appears in the list and fails the comparison instead of vanishing. A display object
// added to the frame needs an entry here.
std::string NameOf(const DisplayObjects& d, const Texture* t) {
  // Pointers to the owners, since a unique_ptr cannot be copied into the table.
  const std::pair<const std::unique_ptr<Texture>*, const char*> single[] = {
      {&d.BackgroundTexture, "Background"},
      {&d.InstructionsTexture, "Instructions"},
      {&d.SharkTexture, "Shark"},
      {&d.BulletTexture, "Bullet"},
      {&d.TargetTexture, "Target"},
      {&d.MaruTexture, "Maru"},
      {&d.BatuTexture, "Batu"},
      {&d.VerdictBanner, "Verdict"},
      {&d.GaugeTexture, "Gauge"},
      {&d.ExplosionTexture, "Explosion"},
      {&d.SharkBlastTexture, "Blast"},
      {&d.ResultBanner, "Result"},
      {&d.TitleTexture, "Title"},
      {&d.LogoTexture, "Logo"},
      {&d.ScoreText, "Score"},
      {&d.HighScoreText, "HighScore"},
      {&d.TimeText, "Time"},
      {&d.CorrectText, "Correct"},
      {&d.StreakText, "Streak"},
      {&d.StageText, "Stage"},
      {&d.PracticeText, "Practice"},
  };
  for (const auto& [texture, name] : single) {
    if (texture->get() == t) return name;
  }
  for (std::string n :
       {FindName(d.BallTextures, "Ball", t), FindName(d.BallCharText, "Char", t),
        FindName(d.MeaningText, "MeaningText", t), FindName(d.MeaningPlate, "MeaningPlate", t),
        FindName(d.ReadingText, "ReadingText", t), FindName(d.ReadingPlate, "ReadingPlate", t),
        FindName(d.AnswerText, "AnswerText", t), FindName(d.AnswerPlate, "AnswerPlate", t),
        FindName(d.MessageText, "Message", t), FindName(d.MessagePlate, "MessagePlate", t)}) {
    if (!n.empty()) return n;
  }
  return "?";
}

// The queued sprites, optionally only those whose name starts with one of `only`.
std::vector<Sprite> Queue(const Game& g, const std::vector<std::string>& only = {}) {
  std::vector<Sprite> out;
  const Scene& scene = g.s.display.scene;
  for (std::size_t i = 0; i < scene.Count(); ++i) {
    const OverlayQuad& q = scene.Quad(i);
    // The first corner's colour stands for all four.
    Sprite s{NameOf(g.s.display, q.texture), q.originX, q.originY, q.vertices[0].colour};
    // An empty filter wants everything. rfind with position 0 matches at the start only, so
    // "Score" leaves out "HighScore", while "Message" takes both "Message[0]" and
    // "MessagePlate[0]".
    const bool wanted = only.empty() || std::any_of(only.begin(), only.end(), [&](const std::string& prefix) {
                          return s.name.rfind(prefix, 0) == 0;
                        });
    if (wanted) out.push_back(s);
  }
  return out;
}

// Colours are alpha, red, green, blue from the top byte down; kSoft is white at alpha 200 of 255.
constexpr Colour kWhite = 0xFFFFFFFF, kSoft = 0xC8FFFFFF, kBlack = 0xFF000000, kBlue = 0xFF0000FF,
                 kPurple = 0xFF800080, kRed = 0xFFFF0000, kGreen = 0xFF008000;

TEST(ComposeFrame, PlayingFrameQueuesEverySpriteInOrderAndPlace) {
  PlayfieldGame t;
  GameState& s = t.g.s;
  t.StillBalls();
  s.phase.PlayActive = true;
  s.field.Bullet[2] = FieldObject{100, 300, 0, 0, 0, true, 0};
  s.field.Target = FieldObject{300, 300, 0, 0, 0, true, 0};
  s.question.MeaningLine[0] = "a";
  s.question.MeaningLine[1] = "b";
  s.question.MeaningLine[3] = "c";
  s.field.Explosion[6] = FieldObject{60, 70, 0, 0, 0, true, 0};
  // Started at the present clock reading, so the explosion has used up none of its time.
  s.field.ExplosionStart[6] = t.hp.Now();

  ComposeFrame(t.g);

  std::vector<Sprite> expected = {{"Background", 0, 0, kWhite}, {"Instructions", 480, 390, kSoft}};
  // Two columns, 40 pixels apart, over four rows, with the four ball pictures repeating: ball 5
  // uses Ball[1] at 190, 180.
  for (int i = 0; i < 8; ++i) {
    expected.push_back({"Ball[" + std::to_string(i % 4) + "]", float(150 + 40 * (i % 2)),
                        float(100 + 40 * (i / 2)), kWhite});
  }
  // Characters come after all the balls, each 3 pixels in from its ball's corner: Char[5] stands
  // at 193, 183 and is black, since 5 % 4 is 1.
  for (int i = 0; i < 8; ++i) {
    expected.push_back({"Char[" + std::to_string(i) + "]", float(153 + 40 * (i % 2)),
                        float(103 + 40 * (i / 2)), i % 4 < 2 ? kBlack : kWhite});
  }
  const std::vector<Sprite> rest = {
      {"Shark", 210, 35, kWhite},  // angle 0, frame 0 (60 x 50)
      {"Bullet", 100, 300, kWhite},
      {"Target", 300, 300, kWhite},
      {"MeaningPlate[0]", 537, 85, kWhite},
      {"MeaningText[0]", 537, 85, kBlue},
      {"MeaningPlate[1]", 527, 105, kWhite},
      {"MeaningText[1]", 527, 105, kBlue},
      {"MeaningPlate[3]", 507, 215, kWhite},
      {"MeaningText[3]", 507, 215, kBlue},
      {"Score", 270, 5, 0xFFF4EA9D},
      {"HighScore", 250, 26, 0xFF9FF283},  // right edge on the score's, 10 below it
      {"Time", 590, 310, kWhite},
      {"Correct", 2, 5, 0xFF9FF283},
      {"Streak", 2, 27, 0xFF89DCBE},
      {"Stage", 2, 53, 0xFF75F2F0},
      {"Gauge", 5, 450, kWhite},
      {"Explosion", 60, 70, kSoft},
  };
  expected.insert(expected.end(), rest.begin(), rest.end());
  // The whole queue is compared, so an extra, missing or misplaced sprite fails too.
  EXPECT_EQ(Queue(t.g), expected);
}

TEST(ComposeFrame, PracticeLabelBesideTheStageCutToItsPlace) {
  PlayfieldGame t;
  DisplayObjects& d = t.g.s.display;
  // The texture exists before the first frame, so only the practice flag can keep the label away.
  d.PracticeText = std::make_unique<Texture>();
  ComposeFrame(t.g);
  EXPECT_TRUE(Queue(t.g, {"Practice"}).empty()) << "a normal game shows no label";

  t.g.s.practice.active = true;
  // A face far wider than the usual one: the label keeps to its place.
  SetTextTexture(t.g, *d.PracticeText, "practice-practice", t.small());
  // At 7 pixels a byte plus 3, the 17 bytes would take 122 pixels if left uncut.
  EXPECT_LE(d.PracticeText->Width(), kPracticeLabelWidth + 7 + 3);
  ComposeFrame(t.g);
  // HighScore is in the filter so that its absence is checked.
  EXPECT_EQ(Queue(t.g, {"Stage", "Practice", "HighScore"}),
            (std::vector<Sprite>{{"Stage", 2, 53, 0xFF75F2F0}, {"Practice", 63, 53, 0xFFFFB030}}))
      << "beside the stage, and no high score to beat";
}

TEST(ComposeFrame, InputIsHandledBeforeAnythingMoves) {
  PlayfieldGame t;
  t.StillBalls();
  // The event waits in the platform until ComposeFrame takes it; the target must be at the new
  // place in that same frame.
  t.hp.PushEvent(InputEvent{InputEvent::Kind::MouseMove, 0, 320, 200, MouseButton::Left});
  ComposeFrame(t.g);
  EXPECT_EQ(Queue(t.g, {"Target"}), (std::vector<Sprite>{{"Target", 320, 200, kWhite}}));
}

TEST(ComposeFrame, CountdownStepsOnlyWhileRunning) {
  for (bool running : {false, true}) {
    PlayfieldGame t;
    t.StillBalls();
    t.g.s.phase.CountdownRunning = running;
    ComposeFrame(t.g);
    // One frame is one tick of the countdown.
    EXPECT_EQ(t.g.s.question.CountdownTicks, running ? 1 : 0);
  }
}

// RowMatch holds, for each row, the idiom spelled there, or -1. A matched meaning moves beside its
// row, and the other idiom's takes the place left over: with {1, -1} idiom 1 goes up to 85 in
// purple and idiom 0 down to 215, still blue.
TEST(ComposeFrame, MatchedMeaningTurnsPurpleBesideItsRow) {
  const struct {
    std::int32_t match0, match1;
    float top0, top1;
    Colour colour0, colour1;
  } cases[] = {
      {-1, -1, 85, 215, kBlue, kBlue},   {1, -1, 215, 85, kBlue, kPurple},  // row 0 spelled idiom 1
      {0, -1, 85, 215, kPurple, kBlue},  {-1, 0, 215, 85, kPurple, kBlue},  // row 1 spelled idiom 0
      {0, 1, 85, 215, kPurple, kPurple}, {1, 0, 215, 85, kPurple, kPurple},
  };
  for (const auto& c : cases) {
    PlayfieldGame t;
    t.StillBalls();
    t.g.s.field.RowMatch = {c.match0, c.match1};
    t.g.s.question.MeaningLine[0] = "idiom 0";
    // Index 5 is 3 + 2, the second idiom's last line, 40 pixels below that idiom's top.
    t.g.s.question.MeaningLine[5] = "idiom 1, line 3";
    ComposeFrame(t.g);
    EXPECT_EQ(Queue(t.g, {"MeaningText"}),
              (std::vector<Sprite>{{"MeaningText[0]", 537, c.top0, c.colour0},
                                   {"MeaningText[5]", 487, c.top1 + 40, c.colour1}}))
        << c.match0 << "," << c.match1;
  }
}

// A row's result of 1 shows Maru and the reading, 2 shows Batu, 0 nothing. At 8 answers a wrong
// row also gets its reading, with the red correction 25 pixels above it.
TEST(ComposeFrame, MarksReadingsAndCorrectionsFollowTheRows) {
  const struct {
    std::int32_t result0, result1, answers;
    std::vector<Sprite> expected;
  } cases[] = {
      {1,
       0,
       4,
       {{"ReadingPlate[0]", 480, 28, kWhite},
        {"ReadingText[0]", 480, 28, kBlack},
        {"Maru", 445, 48, kWhite}}},
      {2, 0, 4, {{"Batu", 445, 48, kWhite}}},  // the correction waits for the round's end
      {2,
       1,
       8,
       {{"ReadingPlate[0]", 480, 28, kWhite},
        {"ReadingText[0]", 480, 28, kBlack},
        {"ReadingPlate[1]", 480, 168, kWhite},
        {"ReadingText[1]", 480, 168, kBlack},
        {"Batu", 445, 48, kWhite},
        {"AnswerPlate[0]", 480, 3, kWhite},
        {"AnswerText[0]", 480, 3, kRed},
        {"Maru", 445, 183, kWhite}}},
      {0, 0, 8, {}},
  };
  for (const auto& c : cases) {
    PlayfieldGame t;
    for (auto& b : t.g.s.field.Ball) b.Active = false;
    t.g.s.field.RowResult = {c.result0, c.result1};
    t.g.s.field.AnswerCount = c.answers;
    ComposeFrame(t.g);
    EXPECT_EQ(Queue(t.g, {"Reading", "Answer", "Maru", "Batu"}), c.expected)
        << c.result0 << "," << c.result1 << " at " << c.answers;
  }
}

TEST(ComposeFrame, NewRecordScoreBlinksEvery300ms) {
  PlayfieldGame t;
  t.StillBalls();
  Question& q = t.g.s.question;
  q.NewRecordBlink = true;
  q.BlinkOn = false;
  // The blink starts hidden at a known time, so the steps below add up from here.
  q.BlinkTime = t.hp.Now();
  const struct {
    std::uint32_t advance;
    bool shown;
  } steps[] = {{0, false}, {299, false}, {1, true}, {299, true}, {1, false}, {300, true}};
  // The advances add up to 0, 299, 300, 599, 600 and 900 ms. The picture flips at 300, 600 and
  // 900, so each flip has to restart the interval.
  for (const auto& step : steps) {
    t.hp.Advance(step.advance);
    ComposeFrame(t.g);
    EXPECT_EQ(Queue(t.g, {"Score"}).size(), step.shown ? 1u : 0u);
    // Only the score blinks; the high score stays in every frame.
    EXPECT_EQ(Queue(t.g, {"HighScore"}).size(), 1u);
  }
}

TEST(ComposeFrame, VerdictShowsForOneSecondCentredOnArena) {
  PlayfieldGame t;
  t.StillBalls();
  Question& q = t.g.s.question;
  q.VerdictBannerVisible = true;
  q.VerdictShownAt = t.hp.Now();
  // The limit is inclusive: at exactly 1000 ms the banner still shows, and 1 ms later it is gone.
  // At 120 x 60, a corner of 180, 210 puts its centre at 240, 240.
  t.hp.Advance(1000);
  ComposeFrame(t.g);
  EXPECT_EQ(Queue(t.g, {"Verdict"}), (std::vector<Sprite>{{"Verdict", 180, 210, kSoft}}));  // 120 x 60
  t.hp.Advance(1);
  ComposeFrame(t.g);
  EXPECT_TRUE(Queue(t.g, {"Verdict"}).empty());
  // Composing the frame also clears the flag, so drawing changes the game state here.
  EXPECT_FALSE(q.VerdictBannerVisible);
}

TEST(ComposeFrame, ResultBannerCentredOnScreenAfterStageClearOrGameOver) {
  for (bool stageCleared : {false, true}) {
    PlayfieldGame t;
    t.StillBalls();
    // The centre of a 300 x 100 picture at 170, 190 is 320, 240. Loading it alone must not show
    // it; either flag by itself does.
    LoadTextureByName(t.g, *t.g.s.display.ResultBanner, "GameOver.bmp");  // 300 x 100
    ComposeFrame(t.g);
    EXPECT_TRUE(Queue(t.g, {"Result"}).empty());
    (stageCleared ? t.g.s.phase.StageCleared : t.g.s.phase.GameOverShown) = true;
    ComposeFrame(t.g);
    EXPECT_EQ(Queue(t.g, {"Result"}), (std::vector<Sprite>{{"Result", 170, 190, kSoft}}));
  }
}

TEST(ComposeFrame, MessagesHideDuringPlayAndWaitForFanfareAfterGameClear) {
  // Each line sits on its plate, which reaches past the text on both sides.
  const Sprite plate0{"MessagePlate[0]", 220 - kMessagePlateMargin, 350, kWhite};
  // Plate and text alternate in the queue so that each plate lies beneath its own text.
  const Sprite plate1{"MessagePlate[1]", 220 - kMessagePlateMargin, 375, kWhite};
  // After a game clear the lines stay away until the parade has started, then turn green. An empty
  // second line drops its plate as well; SetTextTexture would leave the old picture in place for
  // it.
  const struct {
    bool playing, gameClear, parade;
    const char* line2;
    std::vector<Sprite> expected;  // message textures are 200 wide
  } cases[] = {
      {false,
       false,
       false,
       "two",
       {plate0, {"Message[0]", 220, 350, kRed}, plate1, {"Message[1]", 220, 375, kRed}}},
      {false, false, false, "", {plate0, {"Message[0]", 220, 350, kRed}}},
      {true, false, false, "two", {}},
      {false, true, false, "two", {}},
      {false,
       true,
       true,
       "two",
       {plate0, {"Message[0]", 220, 350, kGreen}, plate1, {"Message[1]", 220, 375, kGreen}}},
  };
  for (const auto& c : cases) {
    PlayfieldGame t;
    t.StillBalls();
    PhaseFlags& p = t.g.s.phase;
    p.PlayActive = c.playing;
    p.GameClearShown = c.gameClear;
    p.ParadeStarted = c.parade;
    p.MessageLine1 = "one";
    p.MessageLine2 = c.line2;
    ComposeFrame(t.g);
    EXPECT_EQ(Queue(t.g, {"Message"}), c.expected) << c.playing << c.gameClear << c.parade;
  }
}

TEST(ComposeFrame, BallCharactersHiddenWhilePausedOrWaitingToResume) {
  // Each case sets at most one of these. ResumeState 2 hides the characters only when none is set,
  // while 1 hides them even on the title screen.
  enum Flag { None, Play, Cleared, Destroyed, Over, Title };
  const struct {
    Flag flag;
    std::int32_t resumeState;
    bool shown;
  } cases[] = {
      {None, 2, false},  // paused
      {Play, 2, true},   {Cleared, 2, true}, {Destroyed, 2, true}, {Over, 2, true}, {Title, 0, true},
      {Title, -1, true}, {Title, 2, true},   {Title, 1, false},  // a loaded game waiting for Shift
  };
  for (const auto& c : cases) {
    PlayfieldGame t;
    t.StillBalls();
    PhaseFlags& p = t.g.s.phase;
    p.ResumeState = c.resumeState;
    p.PlayActive = c.flag == Play;
    p.StageCleared = c.flag == Cleared;
    p.SharkDestroyed = c.flag == Destroyed;
    p.GameOverShown = c.flag == Over;
    p.TitleActive = c.flag == Title;
    ComposeFrame(t.g);
    EXPECT_EQ(Queue(t.g, {"Char"}).size(), c.shown ? 8u : 0u) << c.flag << " resume " << c.resumeState;
  }
}

TEST(ComposeFrame, TitleAndLogoOnceThePromptIsUp) {
  PlayfieldGame t;
  t.StillBalls();
  PhaseFlags& p = t.g.s.phase;
  p.TitleActive = true;
  ComposeFrame(t.g);
  EXPECT_TRUE(Queue(t.g, {"Title", "Logo"}).empty());
  // TitleActive alone shows neither picture. The logo has its own flag and can go while the title
  // stays.
  p.PromptShown = p.LogoVisible = true;
  ComposeFrame(t.g);
  EXPECT_EQ(Queue(t.g, {"Title", "Logo"}),
            (std::vector<Sprite>{{"Title", 23, 150, kWhite}, {"Logo", 540, 400, kWhite}}));  // logo 90 wide
  p.LogoVisible = false;
  ComposeFrame(t.g);
  EXPECT_EQ(Queue(t.g, {"Title", "Logo"}).size(), 1u);
}

// Every item at once: the most a frame can hold.
TEST(ComposeFrame, BusiestFrameHoldsEightyOneSprites) {
  PlayfieldGame t;
  testing::PutBusiestScreen(t.g);
  ComposeFrame(t.g);
  // An exact count, not an upper limit: a sprite added to or dropped from the busiest frame has to
  // be counted here too.
  EXPECT_EQ(t.g.s.display.scene.Count(), 81u);
}

}  // namespace
}  // namespace nurariko
