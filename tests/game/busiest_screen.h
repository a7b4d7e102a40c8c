// The fullest screen the game can show: eight balls parked in the answer
// slots, eight bullets, sixteen explosions, the target, six meaning lines,
// both rows judged wrong with their corrections, the verdict and result
// banners, the messages on their plates, the title and the logo: 81 sprites. Shared by the
// frame test that counts them and the benchmark that draws them.
#pragma once

#include "game/core/game.h"

namespace nurariko::testing {

inline void PutBusiestScreen(Game& g) {
  GameState& s = g.s;
  for (int i = 0; i < 8; ++i) {
    const auto& slot = s.field.AnswerSlot[i / 4][i % 4];
    s.field.Ball[i] = FieldObject{slot.X, slot.Y, 0, 0, 0, false, 0};
    s.field.Bullet[i] = FieldObject{100 + 10 * i, 380, 0, 0, 0, true, 0};
  }
  for (int k = 0; k < 16; ++k) {
    s.field.Explosion[k] = FieldObject{10 * k, 10, 0, 0, 0, true, 0};
    s.field.ExplosionStart[k] = g.Now();
  }
  s.field.Target.Active = true;
  for (auto& line : s.question.MeaningLine) line = "意味の説明";
  s.field.AnswerCount = 8;
  s.field.RowResult = {2, 2};
  s.question.VerdictBannerVisible = true;
  s.question.VerdictShownAt = g.Now();
  s.phase.StageCleared = true;
  s.phase.PlayActive = s.phase.CountdownRunning = false;
  s.phase.MessageLine1 = "ステージクリア";
  s.phase.MessageLine2 = "Shiftキーで次のステージへ";
  s.phase.PromptShown = s.phase.LogoVisible = true;
}

}  // namespace nurariko::testing
