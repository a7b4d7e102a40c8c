#include "game/playfield/draw_helpers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <exception>
#include <memory>
#include <vector>

#include "game/archive/qda.h"
#include "game/playfield/visible_text.h"

namespace nurariko {

void LoadTextureByName(Game& g, Texture& texture, std::string_view name) {
  texture.FillColour = 0x000000FF;
  const std::string& archive = g.s.display.ArchivePath;
  try {
    const std::vector<std::byte> bmp = LoadQdaEntry(archive, name);
    texture.LoadBmp(bmp);
  } catch (const std::exception& e) {
    // Every picture is part of the installation; without one the game cannot
    // draw its screen, so stop with a message that says which file to repair.
    g.platform.errors.Halt("ゲームの絵「" + std::string(name) +
                           "」を読み込めません。ゲームを入れ直してください。\n" + archive + ": " + e.what());
  }
  texture.SetColourKey(Rect{0, 0, texture.Width(), texture.Height()}, PackARGB(0, 0, 0, 0));
}

void DrawSprite(Game& g, Texture& texture, int x, int y, Colour colour) {
  const float w = float(texture.Width());
  const float h = float(texture.Height());
  const float u = texture.UScale();
  const float v = texture.VScale();
  const std::array<SpriteVertex, 4> quad{{
      {0.f, 0.f, colour, 0.f, 0.f},
      {w, 0.f, colour, u, 0.f},
      {0.f, h, colour, 0.f, v},
      {w, h, colour, u, v},
  }};
  g.s.display.scene.AddOverlayQuad(float(x), float(y), quad, &texture);
}

namespace {

struct PlateOf {
  Texture* plate = nullptr;
  Colour colour = 0;
  int margin = 0;  // on the left and on the right of the text
};

template <std::size_t N>
PlateOf FindIn(const std::array<std::unique_ptr<Texture>, N>& texts,
               const std::array<std::unique_ptr<Texture>, N>& plates, const Texture& text, Colour colour) {
  for (std::size_t i = 0; i < N; ++i) {
    if (texts[i].get() == &text) return {plates[i].get(), colour};
  }
  return {};
}

// The meaning, reading and answer texts sit on translucent plates of their
// own, and so do the prompt lines, whose red or green must read over anything.
PlateOf PlateFor(const DisplayObjects& d, const Texture& text) {
  if (auto p = FindIn(d.MeaningText, d.MeaningPlate, text, 0x99FFFFFF); p.plate) return p;
  if (auto p = FindIn(d.ReadingText, d.ReadingPlate, text, 0x9900FF00); p.plate) return p;
  if (auto p = FindIn(d.MessageText, d.MessagePlate, text, 0xD8FFFFFF); p.plate) {
    p.margin = kMessagePlateMargin;
    return p;
  }
  return FindIn(d.AnswerText, d.AnswerPlate, text, 0x99FFFF00);
}

struct TextPlace {
  int visibleWidth;
  TextAnchor anchor;
};

// How much of each text the frame can show: meanings end at the screen's
// right edge, readings and answers start at the panel's left edge, the
// practice label has its own small place, every other text fits the screen.
TextPlace PlaceFor(const DisplayObjects& d, const Texture& text) {
  const auto isIn = [&](const auto& family) {
    return std::any_of(family.begin(), family.end(), [&](const auto& t) { return t.get() == &text; });
  };
  if (isIn(d.MeaningText)) return {d.ScreenWidth, TextAnchor::Right};
  if (isIn(d.ReadingText) || isIn(d.AnswerText)) return {d.ScreenWidth - d.ScreenHeight, TextAnchor::Left};
  if (&text == d.PracticeText.get()) return {kPracticeLabelWidth, TextAnchor::Left};
  return {d.ScreenWidth, TextAnchor::Left};
}

void SizeAndFill(Texture& t, int w, int h, Colour colour) {
  t.SetTextureSize(w, h);
  t.FillTextureRect(Rect{0, 0, t.Width(), t.Height()}, colour);
}

}  // namespace

void SetTextTexture(Game& g, Texture& texture, std::string_view text, TextWriter& writer) {
  if (text.empty()) return;
  const TextPlace place = PlaceFor(g.s.display, texture);
  text = VisiblePart(writer, text, place.visibleWidth, place.anchor);
  const int w = writer.TextWidth(text) + 3;
  const int h = writer.TextHeight(text);
  if (const PlateOf p = PlateFor(g.s.display, texture); p.plate)
    SizeAndFill(*p.plate, w + 2 * p.margin, h, p.colour);
  SizeAndFill(texture, w, h, 0x00000000);
  writer.DrawTextToTexture(0, 0, texture, text);
}

std::string FormatNumber6(std::int32_t n) {
  std::array<char, 16> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), n).ptr;
  std::string_view zeros;
  if (n < 10) {
    zeros = "00000";
  } else if (n < 100) {
    zeros = "0000";
  } else if (n < 1000) {
    zeros = "000";
  } else if (n < 10000) {
    zeros = "00";
  } else if (n < 100000) {
    zeros = "0";
  }
  std::string out(zeros);
  out.append(digits.data(), end);
  return out;
}

void RedrawHealthGauge(Game& g) {
  Texture& gauge = *g.s.display.GaugeTexture;
  const int w = gauge.Width();
  const int h = gauge.Height();
  gauge.FillTextureRect(Rect{0, 0, gauge.SurfaceWidth(), gauge.SurfaceHeight()}, 0xFF00FF00);
  const int bar = int(std::int64_t(w - 6) * g.s.score.Health / 50);
  gauge.FillTextureRect(Rect{3, 3, bar + 3, h - 3}, 0xFFFF0000);
  gauge.FillTextureRect(Rect{bar + 3, 3, w - 3, h - 3}, 0xFF000000);
}

}  // namespace nurariko
