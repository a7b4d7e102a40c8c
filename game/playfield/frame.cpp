/*
 * Builds one Tick's picture and moves the playfield along while doing so. ComposeFrame takes input
 * first, then goes from the backdrop through balls, bullets, texts and explosions to banners,
 * messages and title, with the missed list last. Several steps change the shared Game state before
 * drawing from it, so a later step sees what an earlier one did in the same Tick. The drawing
 * helpers test the phase flags and row results to decide whether their sprites appear.
 */
#include "game/playfield/frame.h"

#include "game/core/main_loop.h"
#include "game/playfield/draw_helpers.h"
#include "game/playfield/field_util.h"
#include "game/playfield/missed_list_view.h"
#include "game/playfield/playfield.h"
#include "game/rules/rules.h"

namespace nurariko {

namespace {

constexpr Colour kWhite = 0xFFFFFFFF;
constexpr Colour kSoft = 0xC8FFFFFF;
constexpr Colour kBlack = 0xFF000000;
constexpr Colour kRed = 0xFFFF0000;
constexpr Colour kGreen = 0xFF008000;
constexpr Colour kBlue = 0xFF0000FF;
constexpr Colour kPurple = 0xFF800080;

void DrawBackdrop(Game& g) {
  DisplayObjects& d = g.s.display;
  DrawSprite(g, *d.BackgroundTexture, 0, 0, kWhite);
  // The controller's buttons while the player uses one, else the keyboard's and mouse's.
  Texture& panel = g.platform.input.PadInUse() && d.PadInstructionsTexture ? *d.PadInstructionsTexture
                                                                           : *d.InstructionsTexture;
  // The panel's bottom edge sits at y = 480 whatever its height: a picture 300 high starts at 180.
  DrawSprite(g, panel, 480, 480 - panel.Height(), kSoft);
}

void UpdateMovingBalls(Game& g) {
  for (int i = 0; i < 8; ++i) {
    // UpdateBall clears Active when a bullet captures the ball, which then rests in its answer
    // slot without being moved again here.
    if (g.s.field.Ball[i].Active) UpdateBall(g, i);
  }
}

// A resumed game waiting for Shift hides its characters until play starts.
bool BallCharactersShown(const GameState& s) {
  const PhaseFlags& p = s.phase;
  return p.PlayActive || p.StageCleared || p.SharkDestroyed || p.GameOverShown ||
         (p.TitleActive && p.ResumeState != 1);
}

void DrawBalls(Game& g) {
  DisplayObjects& d = g.s.display;
  const auto& balls = g.s.field.Ball;
  // Active is not tested, so captured balls are drawn in the answer rows too. Eight balls share
  // four pictures: ball 5 uses picture 1, and its character below gets black ink because 5 % 4 is
  // less than 2.
  for (int i = 0; i < 8; ++i) DrawSprite(g, *d.BallTextures[i % 4], balls[i].X, balls[i].Y, kWhite);
  if (!BallCharactersShown(g.s)) return;
  for (int i = 0; i < 8; ++i) {
    const Colour ink = i % 4 < 2 ? kBlack : kWhite;
    DrawSprite(g, *d.BallCharText[i], balls[i].X + 3, balls[i].Y + 3, ink);
  }
}

// A matched meaning turns purple and moves beside the row that spelled it.
void DrawMeanings(Game& g) {
  DisplayObjects& d = g.s.display;
  const auto& match = g.s.field.RowMatch;
  Colour colour[2] = {kBlue, kBlue};
  for (const std::int32_t m : match) {
    // A row's entry is the index of the meaning it matched; other values stand for no match and
    // must not index colour.
    if (m == 0 || m == 1) colour[m] = kPurple;
  }
  // One matched row is enough to settle the order: if row 0 spelled idiom 1, that meaning goes to
  // 85 and idiom 0 drops to 215.
  const bool swapped = match[0] == 1 || match[1] == 0;
  const int blockTop[2] = {swapped ? 215 : 85, swapped ? 85 : 215};
  for (int j = 0; j < 6; ++j) {
    // SetTextTexture leaves a texture unchanged for an empty text, so drawing this line could show
    // an old meaning.
    if (g.s.question.MeaningLine[j].empty()) continue;
    const int idiom = j / 3;
    const int y = blockTop[idiom] + 20 * (j % 3);
    const int x = d.ScreenWidth - d.MeaningPlate[j]->Width() - 3;
    DrawSprite(g, *d.MeaningPlate[j], x, y, kWhite);
    DrawSprite(g, *d.MeaningText[j], d.ScreenWidth - d.MeaningText[j]->Width() - 3, y, colour[idiom]);
  }
}

void DrawOnPlate(Game& g, Texture& plate, Texture& text, int x, int y, Colour ink) {
  DrawSprite(g, plate, x, y, kWhite);
  DrawSprite(g, text, x, y, ink);
}

void DrawReadings(Game& g) {
  DisplayObjects& d = g.s.display;
  const Playfield& f = g.s.field;
  for (int r = 0; r < 2; ++r) {
    // A right row (1) shows its reading at once; a wrong one (2) waits until all eight slots are
    // filled, so the answer is not given away.
    if (f.RowResult[r] == 1 || (f.AnswerCount == 8 && f.RowResult[r] >= 1)) {
      DrawOnPlate(g, *d.ReadingPlate[r], *d.ReadingText[r], d.ScreenHeight, 140 * r + 28, kBlack);
    }
  }
}

// The correct idiom of a wrong row is shown only once the round is over.
void DrawMarksAndCorrections(Game& g) {
  DisplayObjects& d = g.s.display;
  const Playfield& f = g.s.field;
  for (int r = 0; r < 2; ++r) {
    const int sx = f.AnswerSlot[r][0].X, sy = f.AnswerSlot[r][0].Y;
    if (f.RowResult[r] == 1) DrawSprite(g, *d.MaruTexture, sx - 35, sy, kWhite);
    if (f.RowResult[r] != 2) continue;
    DrawSprite(g, *d.BatuTexture, sx - 35, sy, kWhite);
    // The correction for row 1 stands at 143, 25 pixels above that row's reading at 168.
    if (f.AnswerCount == 8)
      DrawOnPlate(g, *d.AnswerPlate[r], *d.AnswerText[r], d.ScreenHeight, 140 * r + 3, kRed);
  }
}

bool ScoreVisible(Game& g) {
  Question& q = g.s.question;
  if (!q.NewRecordBlink) return true;
  const std::uint32_t now = g.Now();
  if (MsSince(now, q.BlinkTime) >= 300) {
    q.BlinkOn = !q.BlinkOn;
    // The interval restarts from now, so a Tick that comes 700 ms late flips the score once
    // instead of catching up.
    q.BlinkTime = now;
  }
  return q.BlinkOn;
}

void DrawScores(Game& g) {
  DisplayObjects& d = g.s.display;
  const Texture& score = *d.ScoreText;
  if (ScoreVisible(g)) DrawSprite(g, *d.ScoreText, (d.ScreenWidth - score.Width()) / 2, 5, 0xFFF4EA9D);
  // A practice game has no record to beat.
  if (g.s.practice.active) return;
  Texture& high = *d.HighScoreText;
  const int scoreLeft = (d.ScreenWidth - score.Width()) / 2;
  // Right-aligned with the score above: a score 100 wide starting at 270 and a high score 60 wide
  // give x = 310.
  DrawSprite(g, high, scoreLeft + score.Width() - high.Width(), score.Height() + 10, 0xFF9FF283);
}

void DrawTimeAndCounters(Game& g) {
  DisplayObjects& d = g.s.display;
  DrawSprite(g, *d.TimeText, d.ScreenWidth - d.TimeText->Width() - 5, 310, kWhite);
  DrawSprite(g, *d.CorrectText, 2, 5, 0xFF9FF283);
  DrawSprite(g, *d.StreakText, 2, d.CorrectText->Height() + 10, 0xFF89DCBE);
  // Third line of the column, reckoned as if both texts above were equally high: with 20 pixels
  // each the lines start at 5, 30 and 55.
  const int stageY = 2 * d.StreakText->Height() + 15;
  DrawSprite(g, *d.StageText, 2, stageY, 0xFF75F2F0);
  if (g.s.practice.active) DrawSprite(g, *d.PracticeText, 2 + d.StageText->Width() + 6, stageY, 0xFFFFB030);
}

void DrawVerdict(Game& g) {
  Question& q = g.s.question;
  if (!q.VerdictBannerVisible) return;
  if (MsSince(g.Now(), q.VerdictShownAt) > 1000) {
    q.VerdictBannerVisible = false;
    return;
  }
  DisplayObjects& d = g.s.display;
  Texture& banner = *d.VerdictBanner;
  // Both axes use ScreenHeight, which centres the verdict on the square arena; the result banner
  // is centred on the whole screen instead.
  DrawSprite(g, banner, (d.ScreenHeight - banner.Width()) / 2, (d.ScreenHeight - banner.Height()) / 2, kSoft);
}

void DrawResultBanner(Game& g) {
  if (!g.s.phase.StageCleared && !g.s.phase.GameOverShown) return;
  DisplayObjects& d = g.s.display;
  Texture& banner = *d.ResultBanner;
  DrawSprite(g, banner, (d.ScreenWidth - banner.Width()) / 2, (d.ScreenHeight - banner.Height()) / 2, kSoft);
}

void DrawMessages(Game& g) {
  const PhaseFlags& p = g.s.phase;
  if (!MessagesShown(p)) return;
  const Colour ink = MessageInk(p);
  DisplayObjects& d = g.s.display;
  const std::string* lines[2] = {&p.MessageLine1, &p.MessageLine2};
  for (int line = 0; line < 2; ++line) {
    if (lines[line]->empty()) continue;
    Texture& text = *d.MessageText[line];
    const int x = (d.ScreenWidth - text.Width()) / 2, y = 350 + 25 * line;
    // SetTextTexture made the plate wider by the margin on both sides, so it starts one margin to
    // the left of the text.
    DrawSprite(g, *d.MessagePlate[line], x - kMessagePlateMargin, y, kWhite);
    DrawSprite(g, text, x, y, ink);
  }
}

void DrawTitle(Game& g) {
  const PhaseFlags& p = g.s.phase;
  if (!p.PromptShown) return;
  DisplayObjects& d = g.s.display;
  DrawSprite(g, *d.TitleTexture, 23, 150, kWhite);
  if (p.LogoVisible) DrawSprite(g, *d.LogoTexture, d.ScreenWidth - d.LogoTexture->Width() - 10, 400, kWhite);
}

}  // namespace

bool MessagesShown(const PhaseFlags& p) { return p.GameClearShown ? p.ParadeStarted : !p.PlayActive; }

Colour MessageInk(const PhaseFlags& p) { return p.GameClearShown ? kGreen : kRed; }

void ComposeFrame(Game& g) {
  g.s.display.scene.ClearTarget();
  ProcessMessages(g);
  DrawBackdrop(g);
  // Balls move before the bullets do, so hits are tested against the bullet positions left by the
  // previous Tick.
  UpdateMovingBalls(g);
  DrawBalls(g);
  // Tested after the balls have moved, because a bump there can destroy the shark; its blast then
  // appears in this same frame through UpdateExplosions.
  if (g.s.field.Shark.Active) PlaceShark(g);
  UpdateBullets(g);
  DrawMeanings(g);
  DrawReadings(g);
  DrawMarksAndCorrections(g);
  DrawScores(g);
  if (g.s.phase.CountdownRunning) CountdownStep(g);
  DrawTimeAndCounters(g);
  DrawSprite(g, *g.s.display.GaugeTexture, 5, 450, kWhite);
  // Must precede the banners: a blast leaving the screen sets GameOverShown and loads the picture
  // that DrawResultBanner then draws.
  UpdateExplosions(g);
  DrawVerdict(g);
  DrawResultBanner(g);
  DrawMessages(g);
  DrawTitle(g);
  DrawMissedList(g);
}

}  // namespace nurariko
