/*
 * Plays random input into a Session and stops at the first tick whose state breaks a rule. RunSoak
 * draws its choices from one generator, independent of the game's state, so in one build a seed
 * repeats the same input. After each tick CheckInvariants reads the state without changing it and
 * returns the first broken rule as text, which RunSoak throws as a ScriptError with the tick and
 * seed needed to repeat it.
 */
#include "tools/replay/soak.h"

#include <random>

#include "game/core/main_loop.h"
#include "tools/replay/replay_session.h"

namespace nurariko::replay {

namespace {

bool In(std::int64_t v, std::int64_t lo, std::int64_t hi) { return v >= lo && v <= hi; }

constexpr int kMaxSprites = 79;

}  // namespace

std::string CheckInvariants(const Game& g, std::size_t spritesQueued) {
  const GameState& s = g.s;
  const auto& f = s.field;
  if (!In(s.score.Health, 0, 50)) return "Health " + std::to_string(s.score.Health) + " outside 0..50";
  if (s.score.Score < 0) return "Score " + std::to_string(s.score.Score) + " below 0";
  if (!In(f.AnswerCount, 0, 8)) return "AnswerCount " + std::to_string(f.AnswerCount) + " outside 0..8";
  for (int b = 0; b < 8; ++b)
    if (!In(f.BallCharPos[b], 0, 7)) return "BallCharPos of ball " + std::to_string(b) + " outside 0..7";
  for (const auto& row : f.SlotBall)
    for (int v : row)
      if (!In(v, -1, 7)) return "SlotBall " + std::to_string(v) + " outside -1..7";
  // Outside play an index of 0 passes unchecked; during play, 0 too must be valid in the
  // catalogue.
  for (const auto& r : s.question.RoundIdioms)
    if ((s.phase.PlayActive || r.Index != 0) && !s.catalogue.IsValid(r.Index))
      return "RoundIdioms index " + std::to_string(r.Index) + " outside the catalogue";
  if (!In(s.question.BuiltinUsedCount, 0, kBuiltinCount)) return "BuiltinUsedCount outside 0..170";
  if (!In(s.question.AddedUsedCount, 0, s.catalogue.AddedCount()))
    return "AddedUsedCount outside the added idioms";
  if (!In(s.field.Shark.Angle, 0, 360)) return "SharkAngle outside 0..360";
  // Exactly 79 sprites pass and 80 are reported.
  if (spritesQueued > std::size_t(kMaxSprites)) return std::to_string(spritesQueued) + " sprites queued";
  return {};
}

void RunSoak(Session& session, int ticks, std::uint32_t seed) {
  std::mt19937 rng(seed);
  // rng() % 100 gives 0 to 99, so chance(8) holds for 8 values in 100. Each call uses up one
  // number, so adding or moving a call changes the whole run for a given seed.
  auto chance = [&](int percent) { return int(rng() % 100) < percent; };
  // The key draw below uses rng() % 6, which must change with the length of this list.
  static constexpr int kKeys[] = {VK_SHIFT_KEY, VK_CONTROL_KEY, VK_Z_KEY, VK_Y_KEY, VK_N_KEY, VK_SPACE_KEY};
  HeadlessPlatform& hp = session.platform();
  for (int t = 0; t < ticks; ++t) {
    // Must come before the tick, because Ticks does nothing once the game is closed. The new seed
    // differs by tick: seed 5 at t = 100 restarts with 105.
    if (session.game().s.phase.CloseRequested) session.Restart(seed + std::uint32_t(t));
    if (chance(8))
      hp.PushEvent(InputEvent{InputEvent::Kind::KeyDown, kKeys[rng() % 6], 0, 0, MouseButton::Left});
    // One in 100 and then one in 10 makes Escape come about once in 1000 ticks. The second draw
    // happens only if the first succeeds.
    if (chance(1) && chance(10))
      hp.PushEvent(InputEvent{InputEvent::Kind::KeyDown, VK_ESCAPE_KEY, 0, 0, MouseButton::Left});
    if (chance(30))
      hp.PushEvent(
          InputEvent{InputEvent::Kind::MouseMove, 0, int(rng() % 640), int(rng() % 480), MouseButton::Left});
    if (chance(5)) hp.SetButton(int(rng() % 2), chance(50));
    if (chance(5)) hp.PushEvent(InputEvent{InputEvent::Kind::MouseDown, 0, 0, 0, MouseButton::Middle});
    session.Ticks(1);
    const std::string broken = CheckInvariants(session.game(), hp.LastFrame().size());
    if (!broken.empty())
      throw ScriptError("soak tick " + std::to_string(t + 1) + " (seed " + std::to_string(seed) +
                        "): " + broken);
  }
}

}  // namespace nurariko::replay
