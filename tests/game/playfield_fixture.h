// A game on the headless platform with every display object made by hand:
// pictures of known, distinct sizes in a small archive written by the test,
// and text writers that measure 7 pixels per byte and 16 pixels high, so
// every expected position is plain arithmetic.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/archive/qda.h"
#include "game/core/game.h"
#include "game/playfield/draw_helpers.h"
#include "platform/headless/headless_platform.h"
#include "tests/common/temp_folder.h"

namespace nurariko::testing {

// A 24-bit bottom-up Windows bitmap: a black 2 x 2 square in the top-left
// corner, the rest filled with `colour` (RGB).
inline std::vector<std::byte> MakeBmp(int w, int h, std::uint32_t colour = 0x00C08040) {
  const int stride = (w * 3 + 3) / 4 * 4;
  const std::uint32_t imageSize = std::uint32_t(stride * h);
  std::vector<std::byte> out(54 + imageSize);
  auto put = [&](std::size_t at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + i] = std::byte((v >> (8 * i)) & 0xFF);
  };
  out[0] = std::byte('B');
  out[1] = std::byte('M');
  put(2, 54 + imageSize, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, std::uint32_t(w), 4);
  put(22, std::uint32_t(h), 4);
  put(26, 1, 2);
  put(28, 24, 2);
  put(34, imageSize, 4);
  for (int row = 0; row < h; ++row) {
    const int y = h - 1 - row;  // bottom-up
    for (int x = 0; x < w; ++x) {
      const std::uint32_t c = (x < 2 && y < 2) ? 0 : colour;
      put(54 + std::size_t(row) * stride + std::size_t(x) * 3, c, 3);
    }
  }
  return out;
}

struct PictureSpec {
  std::string name;
  int w, h;
};

// Shark frame n is (60 + n) x (50 + n), so each frame has its own size.
inline int SharkFrameWidth(int n) { return 60 + n; }
inline int SharkFrameHeight(int n) { return 50 + n; }

inline std::vector<PictureSpec> TestPictures() {
  std::vector<PictureSpec> p = {
      {"Haikei.bmp", 64, 48},      {"SosaHoho.bmp", 150, 90},  {"ball0.bmp", 30, 30},
      {"ball1.bmp", 30, 30},       {"ball2.bmp", 30, 30},      {"ball3.bmp", 30, 30},
      {"tama.bmp", 8, 6},          {"target.bmp", 20, 22},     {"maru.bmp", 32, 32},
      {"batu.bmp", 33, 33},        {"seikai.bmp", 120, 60},    {"renzokuseikai.bmp", 124, 64},
      {"fuseikai.bmp", 128, 68},   {"gage.bmp", 106, 20},      {"bakuhatu.bmp", 40, 40},
      {"GOBakuhatu.bmp", 80, 70},  {"GameOver.bmp", 300, 100}, {"StageClear.bmp", 310, 110},
      {"GameClear.bmp", 320, 120}, {"Title.bmp", 400, 150},    {"rogo.bmp", 90, 40},
  };
  for (int n = 0; n < 16; ++n) {
    p.push_back({"same" + std::to_string(n) + ".bmp", SharkFrameWidth(n), SharkFrameHeight(n)});
  }
  return p;
}

// Measures 7 pixels per byte of text, 16 high; draws an opaque white box over
// the measured text.
class BoxWriter : public TextWriter {
 public:
  void SetWriterFont(const FontSpec& font) override { font_ = font; }
  FontSpec& WriterFont() override { return font_; }
  int TextWidth(std::string_view utf8) override { return 7 * int(utf8.size()); }
  int TextHeight(std::string_view) override { return 16; }
  void DrawTextToTexture(int x, int y, Texture& texture, std::string_view utf8) override {
    texture.FillTextureRect(Rect{x, y, x + TextWidth(utf8), y + TextHeight(utf8)}, 0xFFFFFFFF);
    drawn.emplace_back(utf8);
  }
  std::vector<std::string> drawn;

 private:
  FontSpec font_;
};

inline std::filesystem::path WriteTestArchive(const std::filesystem::path& folder,
                                              const std::vector<PictureSpec>& pictures) {
  const auto path = folder / "playfield.qda";
  std::vector<QdaInput> entries;
  for (const PictureSpec& p : pictures) entries.push_back({p.name, MakeBmp(p.w, p.h)});
  const std::vector<std::byte> bytes = WriteQdaArchive(entries, false);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return path;
}

// The archive of TestPictures, written once per test program and removed at its end.
class SharedTestArchive {
 public:
  static const std::filesystem::path& Path() {
    static SharedTestArchive archive;
    return archive.path_;
  }

 private:
  SharedTestArchive() : path_(WriteTestArchive(folder_.Path(), TestPictures())) {}
  TempFolder folder_{"playfield"};
  std::filesystem::path path_;
};

class PlayfieldGame {
 public:
  HeadlessPlatform hp;
  Game g{hp.platform()};

  PlayfieldGame() : archive_(SharedTestArchive::Path()) {
    DisplayObjects& d = g.s.display;
    d.ArchivePath = archive_.string();
    d.LargeTextWriter = std::make_unique<BoxWriter>();
    d.SmallTextWriter = std::make_unique<BoxWriter>();
    for (auto& t : d.BallCharText) t = Sized(20, 20);
    for (int i = 0; i < 6; ++i) {
      d.MeaningText[i] = Sized(100 + 10 * i, 16);
      d.MeaningPlate[i] = Sized(100 + 10 * i, 16);
    }
    for (int r = 0; r < 2; ++r) {
      d.ReadingText[r] = Sized(90 + r, 16);
      d.ReadingPlate[r] = Sized(90 + r, 16);
      d.AnswerText[r] = Sized(80 + r, 21);
      d.AnswerPlate[r] = Sized(80 + r, 21);
    }
    d.ScoreText = Sized(100, 16);
    d.HighScoreText = Sized(120, 18);
    d.TimeText = Sized(45, 16);
    d.CorrectText = Sized(50, 17);
    d.StreakText = Sized(70, 19);
    d.StageText = Sized(55, 16);
    for (auto& t : d.MessageText) t = Sized(200, 21);
    for (auto& t : d.MessagePlate) t = Sized(200 + 2 * kMessagePlateMargin, 21);
    d.BackgroundTexture = Loaded("Haikei.bmp");
    for (int i = 0; i < 4; ++i) d.BallTextures[i] = Loaded("ball" + std::to_string(i) + ".bmp");
    d.SharkTexture = Loaded("same0.bmp");
    d.BulletTexture = Loaded("tama.bmp");
    d.TargetTexture = Loaded("target.bmp");
    d.MaruTexture = Loaded("maru.bmp");
    d.BatuTexture = Loaded("batu.bmp");
    d.VerdictBanner = Loaded("seikai.bmp");
    d.GaugeTexture = Loaded("gage.bmp");
    d.ExplosionTexture = Loaded("bakuhatu.bmp");
    d.SharkBlastTexture = Loaded("GOBakuhatu.bmp");
    d.ResultBanner = std::make_unique<Texture>();
    d.InstructionsTexture = Loaded("SosaHoho.bmp");
    d.TitleTexture = Loaded("Title.bmp");
    d.LogoTexture = Loaded("rogo.bmp");
    for (int r = 0; r < 2; ++r) {
      for (int c = 0; c < 4; ++c) g.s.field.AnswerSlot[r][c] = {d.ScreenHeight + 35 * c, 48 + 135 * r, u""};
    }
    for (auto& row : g.s.field.SlotBall) row.fill(-1);
    g.s.field.RowMatch = {-1, -1};
    g.s.field.Shark.Active = true;
    g.s.score.Health = 20;
    g.s.catalogue.AssignBuiltins();
    g.s.rng.seed(7);
    hp.SetNow(100000);
  }

  // Moving balls standing still, apart from each other, the wall and the
  // shark, so no rule touches them unless a test moves one.
  void StillBalls() {
    for (int i = 0; i < 8; ++i) {
      g.s.field.Ball[i] = FieldObject{150 + 40 * (i % 2), 100 + 40 * (i / 2), 0, 0, 0, true, 0};
    }
  }
  // Only ball `a` moves; the shark is out of the way.
  FieldObject& LoneBall(int a, int x, int y) {
    for (auto& b : g.s.field.Ball) b.Active = false;
    g.s.field.Shark.Active = false;
    return g.s.field.Ball[a] = FieldObject{x, y, 0, 0, 0, true, 0};
  }
  BoxWriter& small() { return static_cast<BoxWriter&>(*g.s.display.SmallTextWriter); }
  const std::filesystem::path& archive() const { return archive_; }

 private:
  std::filesystem::path archive_;

  static std::unique_ptr<Texture> Sized(int w, int h) {
    auto t = std::make_unique<Texture>();
    t->SetTextureSize(w, h);
    return t;
  }
  std::unique_ptr<Texture> Loaded(const std::string& name) {
    auto t = std::make_unique<Texture>();
    LoadTextureByName(g, *t, name);
    return t;
  }
};

}  // namespace nurariko::testing
