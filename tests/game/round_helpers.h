// Helpers for the rules, command and saved-game tests: a game in play, real
// captures of the round's characters, and checks of rendered texts.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/catalogue.h"
#include "game/core/game.h"
#include "game/playfield/draw_helpers.h"
#include "game/playfield/playfield.h"
#include "game/rules/rules.h"
#include "tests/game/game_fixture.h"

namespace nurariko::testing {

// Play on stage 1: a round is drawn and the countdown runs. Shift on the
// title starts play at once when there is no saved game, which saves the
// hundred title Ticks; the stage is then set as the ready prompt would.
inline void StartPlaying(StartedGame& game) {
  game.StartPlay();
  game.s().score.Stage = 1;
}

// The ready prompt passed with Shift, music set up and playing.
inline void StartPlayingWithMusic(StartedGame& game) {
  game.ToReadyPrompt();
  game.StartPlay();
}

// Captures the ball that carries position `pos` of the pair string through
// the playfield's own bullet test, so judging runs exactly as in play.
inline void CapturePosition(Game& g, std::int32_t pos) {
  auto& f = g.s.field;
  for (int b = 0; b < 8; ++b) {
    if (f.BallCharPos[b] != pos || !f.Ball[b].Active) continue;
    for (auto& bullet : f.Bullet) bullet.Active = false;
    f.Ball[b].VX = f.Ball[b].VY = 0;
    f.Bullet[0] = FieldObject{f.Ball[b].X, f.Ball[b].Y, 0, 0, 0, true, 0};
    UpdateBall(g, b);
    ASSERT_FALSE(f.Ball[b].Active) << "ball " << b << " was not captured";
    return;
  }
  FAIL() << "no moving ball carries position " << pos;
}

inline void CapturePositions(Game& g, const std::vector<std::int32_t>& positions) {
  for (std::int32_t p : positions) CapturePosition(g, p);
}

// The four characters of RoundIdioms entry k, in order.
inline void CaptureIdiom(Game& g, int entry) {
  CapturePositions(g, {4 * entry, 4 * entry + 1, 4 * entry + 2, 4 * entry + 3});
}

// An added idiom made RoundIdioms entry k, its characters on the balls.
inline std::int32_t PutAddedIdiomInRound(Game& g, std::size_t k, const std::u16string& jukugo,
                                         const std::u16string& imi, const std::u16string& yomi) {
  auto& q = g.s.question;
  const std::int32_t added = AppendAddedIdiom(g.s, jukugo, imi, yomi);
  q.RoundIdioms[k] = {jukugo, added};
  PutPairOnBalls(g, q.RoundIdioms[0].Text + q.RoundIdioms[1].Text);
  return added;
}

// The running countdown as if `ms` had passed since the idiom's clock started.
inline void SetCountdownUsed(StartedGame& game, std::uint32_t ms) {
  auto& q = game.s().question;
  q.CountdownElapsed = 0;
  q.CountdownStart = game.hp().Now() - ms;
  game.s().phase.CountdownRunning = true;
}

inline bool SamePicture(const Texture& a, const Texture& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}

// True when the texture holds exactly what `text` renders to with `writer`.
inline bool ShowsText(Game& g, const Texture& texture, const std::string& text, TextWriter& writer) {
  Texture expected;
  SetTextTexture(g, expected, text, writer);
  return SamePicture(expected, texture);
}

// True when the texture holds the archive picture `name`.
inline bool ShowsPicture(Game& g, const Texture& texture, const char* name) {
  Texture expected;
  LoadTextureByName(g, expected, name);
  return SamePicture(expected, texture);
}

// Red pixels across the middle of the health gauge: 100 for full health (50).
inline int GaugeRedPixels(const Texture& gauge) {
  int red = 0;
  for (int x = 0; x < gauge.Width(); ++x) red += gauge.Pixel(x, gauge.Height() / 2) == 0xFFFF0000u;
  return red;
}

inline bool ShowsSmall(StartedGame& game, const Texture& texture, const std::string& text) {
  return ShowsText(game.g(), texture, text, *game.s().display.SmallTextWriter);
}
inline bool ShowsLarge(StartedGame& game, const Texture& texture, const std::string& text) {
  return ShowsText(game.g(), texture, text, *game.s().display.LargeTextWriter);
}

}  // namespace nurariko::testing
