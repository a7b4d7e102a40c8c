#include "game/core/main_loop.h"
#include "game/core/sound_channels.h"
#include "game/playfield/draw_helpers.h"
#include "game/playfield/field_util.h"
#include "game/playfield/playfield.h"
#include "game/rules/rules.h"
#include "game/rules/study_record.h"

namespace nurariko {

namespace {

constexpr Colour kSoft = 0xC8FFFFFF;

// The blast is what leads on to the game-over screen, so it must always get a
// slot: with all sixteen busy it takes over the oldest still explosion (or the
// last slot), otherwise the game would stay exploding for ever.
int SlotForBlast(Game& g) {
  const Playfield& f = g.s.field;
  if (const int k = FirstFreeSlot(f.Explosion); k >= 0) return k;
  const std::uint32_t now = g.Now();
  int oldest = int(f.Explosion.size()) - 1;
  std::int64_t oldestAge = -1;
  for (int k = 0; k < int(f.Explosion.size()); ++k) {
    if (f.Explosion[k].Mode != 0) continue;
    const std::int64_t age = MsSince(now, f.ExplosionStart[k]);
    if (age > oldestAge) {
      oldest = k;
      oldestAge = age;
    }
  }
  return oldest;
}

bool LeftTheScreen(const FieldObject& blast, const Texture& picture, const DisplayObjects& d) {
  return blast.X > d.ScreenWidth || blast.X < -picture.Width() || blast.Y < -picture.Height() ||
         blast.Y > d.ScreenHeight;
}

void EnterGameOver(Game& g, FieldObject& blast) {
  g.PlayChannel(kGameOverSound);
  g.s.phase.GameOverShown = true;
  g.s.phase.SharkDestroyed = false;
  blast.VX = 0;
  blast.VY = 0;
  blast.Active = false;
  LoadTextureByName(g, *g.s.display.ResultBanner, "GameOver.bmp");
  ShowMessage(g, 1, "サメが泣いています、さめざめと・・・。");
  ShowMessage(g, 2, "気を取り直してShiftキーを押してください。");
}

}  // namespace

void DestroyShark(Game& g) {
  // A round lost to the shark's health ends like one lost to the countdown.
  if (RoundInPlay(g.s)) RecordRoundEnd(g, AnswerResult::TimedOut);
  g.s.phase.PlayActive = false;
  g.s.phase.CountdownRunning = false;
  g.s.field.Shark.Active = false;
  g.s.phase.SharkDestroyed = true;
  g.PlayChannel(kSharkBlastSound);

  const int k = SlotForBlast(g);
  FieldObject& blast = g.s.field.Explosion[k];
  blast.Active = true;
  blast.X = g.s.field.Shark.X;
  blast.Y = g.s.field.Shark.Y;
  do {
    blast.VX = g.s.Random(11) - 5;
    blast.VY = g.s.Random(11) - 5;
  } while (blast.VX == 0 && blast.VY == 0);
  blast.Mode = 1;

  ClearMessage(g, 1);
  ClearMessage(g, 2);
}

void UpdateExplosions(Game& g) {
  Playfield& f = g.s.field;
  DisplayObjects& d = g.s.display;
  for (int k = 0; k < int(f.Explosion.size()); ++k) {
    FieldObject& e = f.Explosion[k];
    if (!e.Active) continue;
    if (e.Mode == 0) {
      if (MsSince(g.Now(), f.ExplosionStart[k]) > 1000) e.Active = false;
      DrawSprite(g, *d.ExplosionTexture, e.X, e.Y, kSoft);
      continue;
    }
    e.X += e.VX;
    e.Y += e.VY;
    if (LeftTheScreen(e, *d.SharkBlastTexture, d)) EnterGameOver(g, e);
    DrawSprite(g, *d.SharkBlastTexture, e.X, e.Y, kSoft);
  }
}

}  // namespace nurariko
