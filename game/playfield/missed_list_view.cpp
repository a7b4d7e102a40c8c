#include "game/playfield/missed_list_view.h"

#include <string>

#include "common/encoding.h"
#include "common/line_breaks.h"
#include "game/playfield/draw_helpers.h"
#include "game/playfield/frame.h"
#include "game/rules/missed_list.h"

namespace nurariko {
namespace {

constexpr Colour kWhite = 0xFFFFFFFF;
constexpr Colour kHeadingInk = 0xFFF4EA9D;  // the score's yellow
constexpr Colour kReadingInk = 0xFF9FF283;  // the high score's green
constexpr Colour kFooterInk = 0xFF89DCBE;   // the streak's teal
constexpr Colour kBorder = 0xFF75F2F0;      // the stage's cyan
constexpr Colour kPanelBody = 0xE8081838;
constexpr Colour kHintPlate = 0xB0000000;

// The panel covers the screen but for a margin, so the game shows around it.
constexpr int kPanelX = 20, kPanelY = 16, kPanelW = 600, kPanelH = 448;
constexpr int kTextX = kPanelX + 20;
constexpr int kMeaningX = kTextX + 16;
constexpr int kMeaningWidth = kPanelX + kPanelW - 16 - kMeaningX;
constexpr int kFirstEntryY = kPanelY + 48;
constexpr int kEntryHeight = 74;
constexpr int kMeaningTop = 26;  // below the entry's idiom
constexpr int kMeaningLineHeight = 15;
constexpr int kHintY = 405;  // under the two message lines (350, 375)

constexpr const char* kHint = "Tabキー・・・このゲームで間違えた四字熟語";

void FillBox(Texture& t, int w, int h, Colour border, Colour body) {
  t.SetTextureSize(w, h);
  t.FillTextureRect(Rect{0, 0, w, h}, border);
  t.FillTextureRect(Rect{2, 2, w - 2, h - 2}, body);
}

int SmallWidth(Game& g, std::u16string_view piece) {
  return g.s.display.SmallTextWriter->TextWidth(Utf16ToUtf8(piece));
}

// The meaning in at most kMeaningLines lines; a longer one ends its last
// line with an ellipsis.
std::vector<std::u16string> MeaningLines(Game& g, const std::u16string& meaning) {
  const auto measure = [&g](std::u16string_view piece) { return SmallWidth(g, piece); };
  const auto wrapped = WrapLines(meaning, kMeaningWidth, measure);
  std::vector<std::u16string> lines(wrapped.begin(), wrapped.end());
  if (lines.size() <= MissedListState::kMeaningLines) return lines;
  lines.resize(MissedListState::kMeaningLines);
  const std::size_t lastStart = std::size_t(wrapped[lines.size() - 1].data() - meaning.data());
  std::u16string last = meaning.substr(lastStart);
  while (!last.empty() && SmallWidth(g, last + u"…") > kMeaningWidth) last.pop_back();
  lines.back() = last + u"…";
  return lines;
}

void FillEntry(Game& g, std::size_t slot, std::int32_t index) {
  auto& list = g.s.missedList;
  auto& d = g.s.display;
  const auto& c = g.s.catalogue;
  SetTextTexture(g, list.idiom[slot], Utf16ToUtf8(c.Jukugo(index)), *d.LargeTextWriter);
  // A reading may be empty (an idiom of the player's own): its texture then
  // keeps an old picture, so it is drawn only when there is one.
  const std::string reading = Utf16ToUtf8(c.Yomi(index));
  list.reading[slot].SetTextureSize(0, 0);
  SetTextTexture(g, list.reading[slot], reading, *d.SmallTextWriter);
  const auto lines = MeaningLines(g, c.Imi(index));
  list.meaningLinesShown[slot] = lines.size();
  for (std::size_t j = 0; j < lines.size(); ++j)
    SetTextTexture(g, list.meaning[slot][j], Utf16ToUtf8(lines[j]), *d.SmallTextWriter);
}

// The hint stands with the screen's messages, in their ink, on a dark plate
// of its own so that it reads over any part of the arena.
void DrawHint(Game& g) {
  const PhaseFlags& p = g.s.phase;
  if (!MessagesShown(p)) return;
  auto& list = g.s.missedList;
  const int x = (g.s.display.ScreenWidth - list.hint.Width()) / 2;
  DrawSprite(g, list.hintPlate, x - 6, kHintY - 2, kWhite);
  DrawSprite(g, list.hint, x, kHintY, MessageInk(p));
}

}  // namespace

void PrepareMissedListView(Game& g) {
  auto& list = g.s.missedList;
  SetTextTexture(g, list.hint, kHint, *g.s.display.SmallTextWriter);
  list.hintPlate.SetTextureSize(list.hint.Width() + 12, list.hint.Height() + 4);
  list.hintPlate.FillTextureRect(Rect{0, 0, list.hintPlate.Width(), list.hintPlate.Height()}, kHintPlate);
  FillBox(list.panel, kPanelW, kPanelH, kBorder, kPanelBody);
}

void FillMissedListPage(Game& g) {
  auto& list = g.s.missedList;
  auto& d = g.s.display;
  const std::size_t total = list.missed.size();
  const std::size_t first = list.page * MissedListState::kPerPage;
  list.entriesShown = 0;
  for (std::size_t slot = 0; slot < MissedListState::kPerPage && first + slot < total; ++slot) {
    FillEntry(g, slot, list.missed[first + slot]);
    list.entriesShown = slot + 1;
  }
  if (total == 0) {
    SetTextTexture(g, list.heading, "このゲームで間違えた四字熟語はありません", *d.LargeTextWriter);
    SetTextTexture(g, list.footer, "間違えると、ここに読みと意味と一緒に並びます。　Tab・Escキー・・・閉じる",
                   *d.SmallTextWriter);
    return;
  }
  SetTextTexture(g, list.heading, "このゲームで間違えた四字熟語　" + std::to_string(total) + "語",
                 *d.LargeTextWriter);
  std::string footer = std::to_string(list.page + 1) + "/" + std::to_string(MissedListPages(list)) + "ページ";
  if (MissedListPages(list) > 1) footer += "　←→キー・・・ページ送り";
  footer += "　Tab・Escキー・・・閉じる";
  SetTextTexture(g, list.footer, footer, *d.SmallTextWriter);
}

void DrawMissedList(Game& g) {
  auto& list = g.s.missedList;
  if (!MissedListOffered(g.s)) return;
  if (!list.open) {
    DrawHint(g);
    return;
  }
  DrawSprite(g, list.panel, kPanelX, kPanelY, kWhite);
  DrawSprite(g, list.heading, kTextX, kPanelY + 12, kHeadingInk);
  for (std::size_t k = 0; k < list.entriesShown; ++k) {
    const int y = kFirstEntryY + int(k) * kEntryHeight;
    DrawSprite(g, list.idiom[k], kTextX, y, kWhite);
    if (list.reading[k].Width() > 0)
      DrawSprite(g, list.reading[k], kTextX + list.idiom[k].Width() + 14, y + 6, kReadingInk);
    for (std::size_t j = 0; j < list.meaningLinesShown[k]; ++j)
      DrawSprite(g, list.meaning[k][j], kMeaningX, y + kMeaningTop + int(j) * kMeaningLineHeight, kWhite);
  }
  Texture& footer = list.footer;
  DrawSprite(g, footer, kPanelX + kPanelW - 16 - footer.Width(), kPanelY + kPanelH - 8 - footer.Height(),
             kFooterInk);
}

}  // namespace nurariko
