// Judging a full answer row, and the end of a stage at the 30th right answer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/encoding.h"
#include "game/core/main_loop.h"
#include "game/core/sound_channels.h"
#include "game/music/music.h"
#include "game/playfield/draw_helpers.h"
#include "game/rules/hud_texts.h"
#include "game/rules/rules.h"
#include "game/rules/saved_game.h"
#include "game/rules/study_record.h"

namespace nurariko {
namespace {

constexpr std::int32_t kRowPoints = 100;
constexpr std::int32_t kWrongRowPenalty = 100;
constexpr std::int32_t kStreakForBonus = 5;
constexpr std::int32_t kStreakBonusPoints = 1000;
constexpr std::int32_t kStreakBonusHealth = 5;
constexpr std::int32_t kMaxHealth = 50;
constexpr std::int32_t kAnswersPerStage = 30;
constexpr std::int32_t kLastStage = 2;

// (30000 - elapsed) div 100, never negative; 64-bit against odd restored values.
std::int32_t TimeBonus(std::int32_t elapsedMs) {
  return std::int32_t(std::max<std::int64_t>(0, (30000 - std::int64_t(elapsedMs)) / 100));
}

void AddHealth(Game& g, std::int32_t amount) {
  g.s.score.Health = std::min(kMaxHealth, g.s.score.Health + amount);
  RedrawHealthGauge(g);
}

std::u16string RowText(const Playfield& f, int row) {
  std::u16string text;
  for (const auto& slot : f.AnswerSlot[std::size_t(row)]) text += slot.Char;
  return text;
}

// The RoundIdioms entry the row spells, or -1.
int MatchingEntry(const GameState& s, int row) {
  const std::u16string answer = RowText(s.field, row);
  for (int i = 0; i < 2; ++i)
    if (answer == s.question.RoundIdioms[std::size_t(i)].Text) return i;
  return -1;
}

void ScoreRightRow(Game& g, int row, int entry) {
  auto& s = g.s;
  s.field.RowResult[std::size_t(row)] = 1;
  s.field.RowMatch[std::size_t(row)] = entry;
  SetTextTexture(g, *s.display.ReadingText[std::size_t(row)],
                 Utf16ToUtf8(s.catalogue.Yomi(s.question.RoundIdioms[std::size_t(entry)].Index)),
                 *s.display.SmallTextWriter);

  const std::int32_t bonus = TimeBonus(s.question.CountdownElapsed);
  s.score.Score += kRowPoints + bonus;
  RedrawScoreText(g);
  AddHealth(g, bonus / 70);
  ++s.score.CorrectCount;
  RedrawCorrectText(g);
  ++s.score.Streak;
  RedrawStreakText(g);

  if (s.score.Streak >= kStreakForBonus) {
    g.PlayChannel(kStreakSound);
    LoadTextureByName(g, *s.display.VerdictBanner, "renzokuseikai.bmp");
    AddHealth(g, kStreakBonusHealth);
    s.score.Score += kStreakBonusPoints;
    RedrawScoreText(g);
  } else {
    g.PlayChannel(kRightSound);
    LoadTextureByName(g, *s.display.VerdictBanner, "seikai.bmp");
  }
}

void PenaliseWrongRow(Game& g) {
  auto& s = g.s;
  if (!s.phase.GameClearShown && !s.phase.GameOverShown) {
    g.PlayChannel(kWrongSound);
    s.question.VerdictShownAt = g.Now();
    LoadTextureByName(g, *s.display.VerdictBanner, "fuseikai.bmp");
    s.question.VerdictBannerVisible = true;
  }
  s.score.Score = std::max(0, s.score.Score - kWrongRowPenalty);
  RedrawScoreText(g);
  s.score.Streak = 0;
  RedrawStreakText(g);
}

// The second idiom gets its own 60 seconds.
void StartSecondCountdown(Game& g) {
  StartCountdown(g);
  // A bullet fired before a pause (or before the shark was destroyed) can
  // complete the row while play is stopped. The clock is reset for the second
  // idiom but must not run until play goes on: Ctrl's resume starts it from
  // that moment, and after a game over the next round starts a fresh one.
  if (!g.s.phase.PlayActive) g.s.phase.CountdownRunning = false;
}

// After the eighth capture each wrong row shows the idiom the player missed:
// the one the other row did not spell.
void ShowMissedIdioms(Game& g) {
  auto& s = g.s;
  RecordRoundEnd(g, AnswerResult::Missed);
  for (int j = 0; j < 2; ++j) {
    if (s.field.RowResult[std::size_t(j)] != 2) continue;
    int entry = j;
    if (s.field.RowMatch[0] == 1)
      entry = 0;
    else if (s.field.RowMatch[1] == 0)
      entry = 1;
    const std::int32_t index = s.question.RoundIdioms[std::size_t(entry)].Index;
    SetTextTexture(g, *s.display.AnswerText[std::size_t(j)], Utf16ToUtf8(s.catalogue.Jukugo(index)),
                   *s.display.LargeTextWriter);
    SetTextTexture(g, *s.display.ReadingText[std::size_t(j)], Utf16ToUtf8(s.catalogue.Yomi(index)),
                   *s.display.SmallTextWriter);
  }
}

// A bullet fired before a pause can win the stage while play is paused. The
// result screen then takes over from the pause, or Shift (which a pause
// blocks) could not go on; at the save question the question stays up.
void ShowResultMessages(Game& g, const std::string& line1, const std::string& line2) {
  auto& phase = g.s.phase;
  if (phase.QuitRequested) return;
  phase.PauseActive = false;
  ShowMessage(g, 1, line1);
  ShowMessage(g, 2, line2);
}

void ClearGame(Game& g) {
  auto& s = g.s;
  s.phase.GameClearShown = true;
  s.phase.GameClearTime = g.Now();
  g.PlayChannel(kGameClearSound);
  LoadTextureByName(g, *s.display.ResultBanner, "GameClear.bmp");

  // The saved game is used up: the record keeps only the high score.
  s.record.CorrectCount = -1;
  s.record.HighScore = s.score.HighScore;
  WriteRecordFile(g);

  std::string prefix;
  // A practice game sets no high score; a tie is no new record.
  if (!s.practice.active && s.score.Score > s.score.HighScore) {
    prefix = "記録更新！！";
    s.question.NewRecordBlink = true;
    s.question.BlinkTime = g.Now();
    s.score.HighScore = s.score.Score;
    s.record.HighScore = s.score.HighScore;
    WriteRecordFile(g);
  }
  ShowResultMessages(g, prefix + "おめでとうございます！！", "Shiftキーを押すと最初からゲームが始まります。");
}

void ClearStage(Game& g) {
  g.PlayChannel(kStageClearSound);
  LoadTextureByName(g, *g.s.display.ResultBanner, "StageClear.bmp");
  ShowResultMessages(g, "おめでとうございます！！", "Shiftキーを押して次のステージへ進んでください。");
}

}  // namespace

void JudgeAnswerRow(Game& g) {
  auto& s = g.s;
  const int row = s.field.AnswerCount / 4 - 1;

  // A pause (Ctrl or Esc) has already banked the time up to its start and the
  // clock has not run since; banking again would charge the pause itself.
  const bool wasRunning = s.phase.CountdownRunning;
  s.phase.CountdownRunning = false;
  if (wasRunning) BankCountdown(g);

  const int entry = MatchingEntry(s, row);
  if (entry >= 0) {
    ScoreRightRow(g, row, entry);
    RecordRightAnswer(g, entry);
    if (s.score.CorrectCount == kAnswersPerStage) {
      // The stage is over: no verdict picture and no countdown for the second
      // idiom. A wrong first row of a finished round still counts as a miss.
      if (s.field.AnswerCount == 8) RecordRoundEnd(g, AnswerResult::Missed);
      StageEnd(g);
      return;
    }
    s.question.VerdictShownAt = g.Now();
    s.question.VerdictBannerVisible = true;
  } else {
    s.field.RowResult[std::size_t(row)] = 2;
    PenaliseWrongRow(g);
  }

  if (s.field.AnswerCount == 4)
    StartSecondCountdown(g);
  else
    ShowMissedIdioms(g);
}

void StageEnd(Game& g) {
  auto& s = g.s;
  s.phase.StageCleared = true;
  s.phase.PlayActive = false;
  // The music monitor rests while the stage is cleared; Shift starts the piece again.
  if (s.phase.MusicOn) StopCurrentTrack(g);
  if (s.score.Stage == kLastStage)
    ClearGame(g);
  else
    ClearStage(g);
}

}  // namespace nurariko
