// What the game's sprites look like once drawn: measured on the rendered
// pixels of the headless frame, which goes through the window's drawing code.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "tests/common/temp_folder.h"

namespace nurariko {
namespace {

// Colours are 0xAARRGGBB: a shift of 16 gives red, 8 green and 0 blue.
int Channel(Colour c, int shift) { return int((c >> shift) & 0xFF); }

::testing::AssertionResult NearRgb(Colour actual, Colour expected, int tolerance = 2) {
  // Alpha is not compared. The tolerance leaves room for rounding when colours are multiplied and
  // blended.
  for (int shift : {16, 8, 0})
    if (std::abs(Channel(actual, shift) - Channel(expected, shift)) > tolerance)
      return ::testing::AssertionFailure()
             << std::hex << "got 0x" << (actual & 0xFFFFFF) << ", expected 0x" << (expected & 0xFFFFFF);
  return ::testing::AssertionSuccess();
}

// Tests queue quads with Sprite and get the finished frame's pixels from Render. Rendering empties
// the queue, so each frame's sprites are queued afresh. Textures are queued by address, and the
// tests keep them alive until Render.
class Frame : public ::testing::Test {
 protected:
  // Queued as the game queues a whole texture (the drawing helper's quad).
  void Sprite(Texture& t, float x, float y, Colour colour, float w = -1, float h = -1) {
    // A negative size stands for the image's own.
    if (w < 0) w = float(t.Width());
    if (h < 0) h = float(t.Height());
    // The share of the surface that the image fills: 3 pixels on a surface 4 wide give 0.75. With
    // 1 the padding would be drawn too.
    const float u = t.UScale(), v = t.VScale();
    scene_.AddOverlayQuad(
        x, y,
        {SpriteVertex{0, 0, colour, 0, 0}, {w, 0, colour, u, 0}, {0, h, colour, 0, v}, {w, h, colour, u, v}},
        &t);
  }
  std::vector<Colour> Render() {
    Display& d = headless_.platform().display;
    d.BeginScene();
    d.RenderScene(scene_);
    d.Present();
    return headless_.RenderLastFrame();
  }
  // The frame is stored row by row, 640 pixels each. Nothing checks the range, so x must be 0 to
  // 639 and y 0 to 479.
  static Colour At(const std::vector<Colour>& frame, int x, int y) { return frame[std::size_t(y) * 640 + x]; }
  static Texture Solid(int w, int h, Colour c) {
    Texture t;
    // Set before the size, because SetTextureSize fills the surface with this colour.
    t.FillColour = c;
    t.SetTextureSize(w, h);
    return t;
  }

  HeadlessPlatform headless_;
  Scene scene_;
};

TEST_F(Frame, VertexColourMultipliesTextureAndAlphaBlendsOverWhatIsBelow) {
  struct Case {
    const char* what;
    // A below of 0 means that no sprite is drawn underneath; expected carries no alpha.
    Colour below, texel, vertex, expected;
  };
  // Where alphas multiply, 0x80 x 0x80 / 255 is about 64, a quarter: black over white leaves 255 -
  // 64 = 191, or 0xBF.
  const Case cases[] = {
      {"unchanged", 0, 0xFF336699, 0xFFFFFFFF, 0x336699},
      {"vertex colour tints white", 0, 0xFFFFFFFF, 0xFF0000FF, 0x0000FF},
      {"colours multiply", 0, 0xFF808080, 0xFFFF8000, 0x804000},
      {"texture alpha", 0xFF0000FF, 0x80FF0000, 0xFFFFFFFF, 0x80007F},
      {"vertex alpha", 0xFF0000FF, 0xFFFF0000, 0x80FFFFFF, 0x80007F},
      {"alphas multiply", 0xFFFFFFFF, 0x80000000, 0x80FFFFFF, 0xBFBFBF},
      {"transparent texel", 0xFF00FF00, 0x00FF0000, 0xFFFFFFFF, 0x00FF00},
  };
  for (const Case& c : cases) {
    Texture below = Solid(8, 8, c.below), over = Solid(8, 8, c.texel);
    scene_.ClearTarget();
    if (c.below) Sprite(below, 100, 100, 0xFFFFFFFF);
    Sprite(over, 100, 100, c.vertex);
    const auto frame = Render();
    EXPECT_TRUE(NearRgb(At(frame, 103, 103), c.expected)) << c.what;
    EXPECT_EQ(At(frame, 99, 103) & 0xFFFFFF, 0u) << c.what << ": the rest of the frame is black";
  }
}

TEST_F(Frame, SpritesCoverExactlyTheirImageAtTheirPositionInQueueOrder) {
  // 3 x 2 image on a 4 x 2 surface whose padding column is green: only the
  // image may show.
  Texture t = Solid(3, 2, 0xFFFF0000);
  // The right and bottom edges of a rectangle are exclusive: this is column 3 alone.
  t.FillTextureRect({3, 0, 4, 2}, 0xFF00FF00);
  Texture on = Solid(1, 1, 0xFF0000FF);
  Sprite(t, 10, 20, 0xFFFFFFFF);
  Sprite(on, 11, 21, 0xFFFFFFFF);  // later sprites are drawn over earlier ones
  // Of the 3 x 2 image only its last column and lower row remain on screen, the single pixel 0,0.
  Sprite(t, -2, -1, 0xFFFFFFFF);   // partly off screen
  const auto frame = Render();
  // The range reaches two pixels past the image on each side, so that a sprite shifted or drawn
  // too large by one pixel is noticed.
  for (int y = 18; y < 24; ++y)
    for (int x = 8; x < 15; ++x) {
      const bool inside = x >= 10 && x < 13 && y >= 20 && y < 22;
      const Colour expected = x == 11 && y == 21 ? 0x0000FF : inside ? 0xFF0000 : 0;
      EXPECT_EQ(At(frame, x, y) & 0xFFFFFF, expected) << x << "," << y;
    }
  EXPECT_EQ(At(frame, 0, 0) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(At(frame, 1, 0) & 0xFFFFFF, 0u);
}

TEST_F(Frame, StretchedTexelsArePointSampled) {
  Texture t = Solid(2, 1, 0xFFFF0000);
  t.SetPixel(1, 0, 0xFF0000FF);
  Sprite(t, 0, 0, 0xFFFFFFFF, 100, 10);
  const auto frame = Render();
  // Each of the two texels covers 50 pixels with a sharp edge between them; smoothing would mix
  // red and blue around x = 50.
  for (int x = 0; x < 100; ++x) EXPECT_EQ(At(frame, x, 5) & 0xFFFFFF, x < 50 ? 0xFF0000u : 0x0000FFu) << x;
  EXPECT_EQ(At(frame, 100, 5) & 0xFFFFFF, 0u);
}

TEST_F(Frame, QuadsThatAreNoPlainSpriteAreDrawnWithPerVertexColours) {
  Texture white = Solid(4, 4, 0xFFFFFFFF);
  const Colour red = 0xFFFF0000, blue = 0xFF0000FF;
  scene_.AddOverlayQuad(
      0, 0, {SpriteVertex{0, 0, red, 0, 0}, {100, 0, blue, 1, 0}, {0, 10, red, 0, 1}, {100, 10, blue, 1, 1}},
      &white);
  const auto frame = Render();
  // The colour runs from red at the left to blue at the right. At x = 5 about 95 % of the red is
  // left, some 241 of 255.
  EXPECT_GT(Channel(At(frame, 5, 5), 16), 200);
  EXPECT_LT(Channel(At(frame, 5, 5), 0), 50);
  EXPECT_GT(Channel(At(frame, 95, 5), 0), 200);
  EXPECT_LT(Channel(At(frame, 95, 5), 16), 50);
}

TEST_F(Frame, ColourKeyedPixelsLetTheBackgroundThrough) {
  Texture background = Solid(4, 1, 0xFF00FF00);
  Texture ball = Solid(2, 1, 0xFF000000);
  ball.SetPixel(1, 0, 0xFF0000FF);
  // The key 0 matches the opaque black 0xFF000000, so alpha plays no part in the comparison.
  ball.SetColourKey({0, 0, 2, 1}, 0);
  Sprite(background, 0, 0, 0xFFFFFFFF);
  Sprite(ball, 0, 0, 0xFFFFFFFF);
  auto frame = Render();
  EXPECT_EQ(At(frame, 0, 0) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(At(frame, 1, 0) & 0xFFFFFF, 0x0000FFu);

  // The black pixel must become visible again, so setting a key may not lose the colour of the
  // pixels it hides.
  ball.SetColourKey({0, 0, 2, 1}, 0x0000FF);  // blue replaces black as the key
  Sprite(background, 0, 0, 0xFFFFFFFF);
  Sprite(ball, 0, 0, 0xFFFFFFFF);
  frame = Render();
  EXPECT_EQ(At(frame, 0, 0) & 0xFFFFFF, 0u);
  EXPECT_EQ(At(frame, 1, 0) & 0xFFFFFF, 0x00FF00u);
}

TEST_F(Frame, ChangedAndResizedTexturesAreDrawnWithTheirNewPixels) {
  Texture t = Solid(2, 2, 0xFFFF0000);
  Sprite(t, 0, 0, 0xFFFFFFFF);
  // Drawn once before the change: if the renderer kept this picture by texture alone, the next
  // frame would still be red.
  EXPECT_EQ(At(Render(), 0, 0) & 0xFFFFFF, 0xFF0000u);

  t.FillTextureRect({0, 0, 2, 2}, 0xFF00FF00);
  Texture copy = t;  // a new picture, never mistaken for the old one
  copy.FillTextureRect({0, 0, 2, 2}, 0xFF0000FF);
  Sprite(t, 0, 0, 0xFFFFFFFF);
  Sprite(copy, 10, 0, 0xFFFFFFFF);
  auto frame = Render();
  EXPECT_EQ(At(frame, 1, 1) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(At(frame, 11, 1) & 0xFFFFFF, 0x0000FFu);

  t.FillColour = 0xFFFFFFFF;
  // Grown from 2 x 2 to 40 x 3: pixel 39,2 is the new last corner, and 40,2 already lies outside.
  t.SetTextureSize(40, 3);
  Sprite(t, 0, 0, 0xFFFFFFFF);
  frame = Render();
  EXPECT_EQ(At(frame, 39, 2) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(At(frame, 40, 2) & 0xFFFFFF, 0u);
}

TEST_F(Frame, ScreenshotIsThe640By480FrameAsPng) {
  Texture t = Solid(3, 3, 0xFF336699);
  Sprite(t, 600, 400, 0xFFFFFFFF);
  const auto frame = Render();
  EXPECT_EQ(headless_.FramesRendered(), 1);
  ASSERT_EQ(headless_.LastFrame().size(), 1u);
  EXPECT_EQ(scene_.Count(), 0u) << "rendering empties the queue";

  const testing::TempFolder folder("screenshot");
  const std::string path = folder / "shot.png";
  ASSERT_TRUE(headless_.platform().display.SaveScreenshot(path));
  SDL_Surface* png = IMG_Load(path.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  // The loaded picture may have another pixel layout; after this conversion its pixels can be read
  // as Colour.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
  EXPECT_EQ(argb->w, 640);
  EXPECT_EQ(argb->h, 480);
  const auto* pixels = static_cast<const Colour*>(argb->pixels);
  // One point inside the sprite and two opposite corners of the frame. The pitch counts bytes, so
  // a quarter of it is the row length in pixels.
  for (auto [x, y] : {std::pair{601, 401}, {0, 0}, {639, 479}})
    EXPECT_EQ(pixels[std::size_t(y) * (argb->pitch / 4) + x], At(frame, x, y) | 0xFF000000u) << x << "," << y;
  SDL_FreeSurface(argb);
  SDL_FreeSurface(png);

  // A folder that does not exist gives false.
  EXPECT_FALSE(headless_.platform().display.SaveScreenshot("/nonexistent-folder/shot.png"));
}

}  // namespace
}  // namespace nurariko
