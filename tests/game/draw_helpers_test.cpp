/*
 * Checks the drawing helpers one at a time on a headless game: number text, the health gauge's
 * pixels, text and picture textures, and the quad a sprite becomes. The texture tests call a
 * helper and then read back size, pixels or the version counter, which shows whether a picture was
 * touched. The sprite test reads the scene's queue instead, so nothing has to reach a screen. Each
 * test builds its own PlayfieldGame, whose display objects and picture archive the helpers work
 * on.
 */
#include "game/playfield/draw_helpers.h"

#include <gtest/gtest.h>

#include "tests/game/playfield_fixture.h"

namespace nurariko {
namespace {

using testing::PlayfieldGame;

// Six is a minimum width: 1234567 has seven digits and must come back whole.
TEST(FormatNumber6, PadsToSixDigitsAndNeverCuts) {
  const struct {
    std::int32_t n;
    const char* text;
  } cases[] = {
      {0, "000000"},     {7, "000007"},     {10, "000010"},     {99, "000099"},
      {100, "000100"},   {999, "000999"},   {1234, "001234"},   {9999, "009999"},
      {10000, "010000"}, {99999, "099999"}, {100000, "100000"}, {1234567, "1234567"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber6(c.n), c.text) << c.n;
}

// Colour of the gauge's inner row at x (y in the middle of the bar).
Colour GaugeAt(const Texture& gauge, int x) { return gauge.Pixel(x, gauge.Height() / 2); }

TEST(RedrawHealthGauge, RedBarIsHealthShareOfInnerWidthInsideGreenFrame) {
  const struct {
    std::int32_t health;
    int redPixels;  // of the 100-pixel inner width of a 106-pixel gauge
  } cases[] = {{50, 100}, {0, 0}, {20, 40}, {1, 2}, {49, 98}};
  // Full health is 50, so each point is worth 2 of the 100 inner pixels: health 20 gives 40 red
  // ones, x 3 to 42, and black from 43 to 102.
  for (const auto& c : cases) {
    PlayfieldGame t;
    Texture& gauge = *t.g.s.display.GaugeTexture;
    ASSERT_EQ(gauge.Width(), 106);
    t.g.s.score.Health = c.health;
    RedrawHealthGauge(t.g);
    SCOPED_TRACE(c.health);
    for (int x = 3; x < 103; ++x) {
      EXPECT_EQ(GaugeAt(gauge, x), x < 3 + c.redPixels ? 0xFFFF0000u : 0xFF000000u) << "x " << x;
    }
    // 110 and the last surface column lie past the 106-pixel picture: the green must also fill the
    // spare part of the surface.
    for (int x : {0, 2, 103, 105, 110, gauge.SurfaceWidth() - 1})
      EXPECT_EQ(GaugeAt(gauge, x), 0xFF00FF00u) << x;
    // At x 50 the side edges are far away, so green here can only be the frame's top and bottom.
    EXPECT_EQ(gauge.Pixel(50, 2), 0xFF00FF00u);
    EXPECT_EQ(gauge.Pixel(50, gauge.Height() - 3), 0xFF00FF00u);
  }
}

TEST(SetTextTexture, SizesTextAndItsOwnPlateOnly) {
  PlayfieldGame t;
  DisplayObjects& d = t.g.s.display;
  const struct {
    Texture* text;
    Texture* plate;
    Colour plateColour;
    int plateWidth;
  } cases[] = {
      {d.MeaningText[4].get(), d.MeaningPlate[4].get(), 0x99FFFFFF, 31},
      {d.ReadingText[1].get(), d.ReadingPlate[1].get(), 0x9900FF00, 31},
      {d.AnswerText[0].get(), d.AnswerPlate[0].get(), 0x99FFFF00, 31},
      // A prompt line's plate reaches past its text on both sides.
      {d.MessageText[1].get(), d.MessagePlate[1].get(), 0xD8FFFFFF, 31 + 2 * kMessagePlateMargin},
      {d.ScoreText.get(), nullptr, 0, 0},
  };
  // The call passes only the text texture; the helper has to find the matching plate itself. The
  // score has none, hence the null.
  for (const auto& c : cases) {
    // MeaningPlate[0] belongs to no case, so its version must stand still through every call.
    const std::uint64_t otherPlate = d.MeaningPlate[0]->Version();
    SetTextTexture(t.g, *c.text, "abcd", t.small());
    // 4 bytes measure 28 pixels; the texture is 3 wider.
    EXPECT_EQ(c.text->Width(), 31);
    EXPECT_EQ(c.text->Height(), 16);
    EXPECT_EQ(c.text->Pixel(0, 0), 0xFFFFFFFFu);   // drawn text
    EXPECT_EQ(c.text->Pixel(29, 5), 0x00000000u);  // transparent margin
    if (c.plate) {
      EXPECT_EQ(c.plate->Width(), c.plateWidth);
      EXPECT_EQ(c.plate->Height(), 16);
      EXPECT_EQ(c.plate->Pixel(0, 0), c.plateColour);
      // Together with the first corner, this shows the colour reaching the plate's full width and
      // all 16 rows.
      EXPECT_EQ(c.plate->Pixel(c.plateWidth - 1, 15), c.plateColour);
    }
    EXPECT_EQ(d.MeaningPlate[0]->Version(), otherPlate);
  }
}

TEST(SetTextTexture, EmptyTextKeepsPreviousPicture) {
  PlayfieldGame t;
  Texture& text = *t.g.s.display.MeaningText[0];
  SetTextTexture(t.g, text, "xy", t.small());
  // Taken after the first call, so that only the empty one can change them. The width stays at 2 x
  // 7 + 3 = 17.
  const std::uint64_t version = text.Version();
  const std::uint64_t plateVersion = t.g.s.display.MeaningPlate[0]->Version();
  SetTextTexture(t.g, text, "", t.small());
  EXPECT_EQ(text.Width(), 17);
  EXPECT_EQ(text.Version(), version);
  EXPECT_EQ(t.g.s.display.MeaningPlate[0]->Version(), plateVersion);
}

TEST(LoadTextureByName, TakesPictureSizeWithBlackTransparent) {
  PlayfieldGame t;
  Texture texture;
  LoadTextureByName(t.g, texture, "same0.bmp");
  EXPECT_EQ(texture.Width(), 60);
  EXPECT_EQ(texture.Height(), 50);
  // The shift leaves only the alpha byte: 0 is fully transparent, 0xFF opaque.
  EXPECT_EQ(texture.Pixel(0, 0) >> 24, 0u);     // the black corner
  EXPECT_EQ(texture.Pixel(5, 5) >> 24, 0xFFu);  // the picture
  // Reloading the same object with another frame changes its size at once.
  LoadTextureByName(t.g, texture, "same5.bmp");
  EXPECT_EQ(texture.Width(), 65);
  EXPECT_EQ(texture.Height(), 55);
}

TEST(LoadTextureByName, UnreadablePictureHaltsNamingArchiveAndEntry) {
  PlayfieldGame t;
  Texture texture;
  // Caught by hand because the message itself is checked; EXPECT_THROW would drop it.
  try {
    LoadTextureByName(t.g, texture, "nothere.bmp");
    FAIL() << "a missing entry must halt";
  } catch (const HeadlessHalt& e) {
    // The player's line in Japanese, the technical cause on the next.
    const std::string message = e.what();
    const std::string player = message.substr(0, message.find('\n'));
    // The cause keeps its leading line break, so the search for a further one starts at 1 and the
    // archive's path must stand at 1. Without any break the cause is empty and the path check
    // fails.
    const std::string cause = message.substr(player.size());
    EXPECT_EQ(player, "ゲームの絵「nothere.bmp」を読み込めません。ゲームを入れ直してください。");
    EXPECT_EQ(cause.find('\n', 1), std::string::npos) << "two lines: " << message;
    EXPECT_EQ(cause.find(t.archive().string()), 1u) << message;
  }
  // The other way to fail: the entry is a good one, but the archive is not there.
  t.g.s.display.ArchivePath = t.archive().string() + ".missing";
  EXPECT_THROW(LoadTextureByName(t.g, texture, "same0.bmp"), HeadlessHalt);
}

TEST(DrawSprite, QueuesQuadCoveringImagePartOfSurface) {
  PlayfieldGame t;
  Texture& target = *t.g.s.display.TargetTexture;  // 20 x 22 on a 32 x 32 surface
  // The count of 1 below needs a queue that starts empty.
  t.g.s.display.scene.ClearTarget();
  DrawSprite(t.g, target, -4, 7, 0xC8FFFFFF);
  ASSERT_EQ(t.g.s.display.scene.Count(), 1u);
  const OverlayQuad& q = t.g.s.display.scene.Quad(0);
  EXPECT_EQ(q.texture, &target);
  EXPECT_EQ(q.originX, -4.f);
  EXPECT_EQ(q.originY, 7.f);
  // The picture fills only part of its surface, so the texture coordinates stop at 0.625 and
  // 0.6875 instead of 1.
  const float u = 20.f / 32.f, v = 22.f / 32.f;
  const SpriteVertex expected[4] = {{0, 0, 0xC8FFFFFF, 0, 0},
                                    {20, 0, 0xC8FFFFFF, u, 0},
                                    {0, 22, 0xC8FFFFFF, 0, v},
                                    {20, 22, 0xC8FFFFFF, u, v}};
  // Corners are relative to the origin, which keeps its negative x uncut. Positions are small
  // whole numbers and compare exactly; u and v get the usual float tolerance.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(q.vertices[i].x, expected[i].x) << i;
    EXPECT_EQ(q.vertices[i].y, expected[i].y) << i;
    EXPECT_EQ(q.vertices[i].colour, expected[i].colour) << i;
    EXPECT_FLOAT_EQ(q.vertices[i].u, expected[i].u) << i;
    EXPECT_FLOAT_EQ(q.vertices[i].v, expected[i].v) << i;
  }
}

}  // namespace
}  // namespace nurariko
