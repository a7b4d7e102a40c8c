// The answer countdown: 60 seconds per idiom, banked on pause and refreshed
// on screen once every 40 Ticks.
#include <cstdint>

#include "game/playfield/playfield.h"
#include "game/rules/hud_texts.h"
#include "game/rules/rules.h"
#include "game/rules/study_record.h"

namespace nurariko {
namespace {

constexpr std::int32_t kAnswerTimeMs = 60000;
constexpr std::int32_t kTicksPerRefresh = 40;

}  // namespace

void StartCountdown(Game& g) {
  auto& q = g.s.question;
  q.CountdownStart = g.Now();
  g.s.phase.CountdownRunning = true;
  q.CountdownTicks = 0;
  q.CountdownElapsed = 0;
  ResetTimeText(g);
}

void BankCountdown(Game& g) {
  auto& q = g.s.question;
  // The clock is a wrapping 32-bit millisecond count: the unsigned difference
  // stays right across the wrap, and the sum wraps instead of overflowing.
  const std::uint32_t ran = g.Now() - q.CountdownStart;
  q.CountdownElapsed = std::int32_t(std::uint32_t(q.CountdownElapsed) + ran);
}

void CountdownStep(Game& g) {
  auto& q = g.s.question;
  // Compared before counting so that a restored tick count far out of range
  // cannot overflow; the effect is the same as counting first.
  if (q.CountdownTicks < kTicksPerRefresh - 1) {
    ++q.CountdownTicks;
    return;
  }
  q.CountdownTicks = 0;
  BankCountdown(g);
  q.CountdownStart = g.Now();
  RedrawTimeLeft(g);
  if (q.CountdownElapsed >= kAnswerTimeMs) {
    RecordRoundEnd(g, AnswerResult::TimedOut);
    DestroyShark(g);
  }
}

}  // namespace nurariko
