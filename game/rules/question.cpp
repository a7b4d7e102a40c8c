// A round's question: the two idioms drawn from the pools, their characters
// dealt to the balls and their meanings shown as hints.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/encoding.h"
#include "game/playfield/draw_helpers.h"
#include "game/playfield/playfield.h"
#include "game/rules/hud_texts.h"
#include "game/rules/practice.h"
#include "game/rules/rules.h"
#include "idioms/hint_rules.h"

namespace nurariko {
namespace {

bool IsAsked(const Question& q, std::int32_t c) {
  return c < kBuiltinCount ? q.BuiltinUsed[std::size_t(c)] != 0
                           : q.AddedUsed[std::size_t(c - kBuiltinCount)] != 0;
}

void MarkAsked(Question& q, std::int32_t c) {
  if (c < kBuiltinCount) {
    q.BuiltinUsed[std::size_t(c)] = 1;
    ++q.BuiltinUsedCount;
  } else {
    q.AddedUsed[std::size_t(c - kBuiltinCount)] = 1;
    ++q.AddedUsedCount;
  }
}

// Every idiom is asked once before any comes up again; the pools start over
// only when fewer than two are left for the round.
void ResetPoolsWhenNearlyEmpty(GameState& s) {
  auto& q = s.question;
  const std::int32_t added = s.catalogue.AddedCount();
  if (q.BuiltinUsedCount + q.AddedUsedCount <= kBuiltinCount + added - 2) return;
  q.BuiltinUsed.fill(0);
  q.BuiltinUsedCount = 0;
  if (added > 0) {
    std::fill(q.AddedUsed.begin(), q.AddedUsed.end(), std::uint8_t{0});
    q.AddedUsedCount = 0;
  }
}

// By rejection, so every unasked idiom, built-in or added, is equally likely.
std::int32_t DrawUnaskedIdiom(GameState& s) {
  const std::int32_t total = kBuiltinCount + s.catalogue.AddedCount();
  std::int32_t c;
  do {
    c = s.Random(total);
  } while (IsAsked(s.question, c));
  return c;
}

// By character, so that a ball carries a character outside the basic plane
// whole rather than half of its surrogate pair.
std::u16string CharAt(const std::u16string& pair, std::int32_t pos) {
  if (pos < 0) return {};
  return CharacterAt(pair, std::size_t(pos));
}

void DealPositions(GameState& s) {
  std::array<bool, 8> dealt{};
  for (auto& pos : s.field.BallCharPos) {
    std::int32_t p;
    do {
      p = s.Random(8);
    } while (dealt[std::size_t(p)]);
    dealt[std::size_t(p)] = true;
    pos = p;
  }
}

void SetMeaningLine(Game& g, int line, const std::u16string& text) {
  auto& s = g.s;
  s.question.MeaningLine[std::size_t(line)] = Utf16ToUtf8(text);
  // An empty line only clears its string: the frame skips it, the texture stays.
  if (!text.empty())
    SetTextTexture(g, *s.display.MeaningText[std::size_t(line)], s.question.MeaningLine[std::size_t(line)],
                   *s.display.SmallTextWriter);
}

}  // namespace

void PutPairOnBalls(Game& g, const std::u16string& pair) {
  for (int b = 0; b < 8; ++b) SetBallChar(g, b, CharAt(pair, g.s.field.BallCharPos[std::size_t(b)]));
}

void SetBallChar(Game& g, int ball, std::u16string ch) {
  auto& s = g.s;
  s.field.BallChar[std::size_t(ball)] = std::move(ch);
  // The text is white on transparent already; a colour key would turn the
  // glyph box opaque, so none is applied after drawing.
  SetTextTexture(g, *s.display.BallCharText[std::size_t(ball)],
                 Utf16ToUtf8(s.field.BallChar[std::size_t(ball)]), *s.display.LargeTextWriter);
}

void ShowMeanings(Game& g) {
  for (int k = 0; k < 2; ++k) {
    const auto lines = CutMeaning(g.s.catalogue.Imi(g.s.question.RoundIdioms[std::size_t(k)].Index));
    for (std::size_t j = 0; j < kMeaningLines; ++j)
      SetMeaningLine(g, int(kMeaningLines) * k + int(j), lines[j]);
  }
}

void DrawQuestion(Game& g) {
  auto& s = g.s;
  // A practice game asks its planned idioms first, then draws as a normal
  // game does. Planned idioms count as asked, so the draw never repeats one.
  const int planned = DrawPracticePair(s);
  for (int k = 0; k < planned; ++k) {
    const std::int32_t c = s.question.RoundIdioms[std::size_t(k)].Index;
    if (!IsAsked(s.question, c)) MarkAsked(s.question, c);
  }
  if (planned < 2) {
    ResetPoolsWhenNearlyEmpty(s);
    if (planned == 1 && !IsAsked(s.question, s.question.RoundIdioms[0].Index))
      MarkAsked(s.question, s.question.RoundIdioms[0].Index);
    for (int k = planned; k < 2; ++k) {
      const std::int32_t c = DrawUnaskedIdiom(s);
      s.question.RoundIdioms[std::size_t(k)] = RoundIdiom{s.catalogue.Jukugo(c), c};
      MarkAsked(s.question, c);
    }
  }
  s.question.RoundResultsRecorded = false;
  DealPositions(s);
  PutPairOnBalls(g, s.question.RoundIdioms[0].Text + s.question.RoundIdioms[1].Text);
  ShowMeanings(g);
}

void StartRound(Game& g) {
  ResetPlayfield(g);
  DrawQuestion(g);
  g.s.question.CountdownElapsed = 0;
  g.s.question.CountdownTicks = 0;
  ResetTimeText(g);
}

}  // namespace nurariko
