// The real platform on SDL's offscreen video and dummy audio drivers: what it
// hands the game for window events, and that sound and music calls are safe.
#include "platform/sdl/sdl_platform.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <utility>
#include <vector>

#include "common/files.h"
#include "mp3_fixture.h"
#include "platform/sdl/cpu_rasteriser.h"
#include "platform/sdl/message_box.h"
#include "platform/sdl/sdl_display.h"
#include "tests/common/temp_folder.h"

namespace nurariko {
namespace {

// The drivers the test environment names, also when the program is run by
// hand. On the offscreen driver a window surface would otherwise be tried
// through EGL first: slow to load, and it leaks inside the unloaded driver.
// SDL_Quit clears hints, so every platform needs them set anew.
bool UseHeadlessDrivers() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  return SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

class SdlPlatformTest : public ::testing::Test {
 protected:
  explicit SdlPlatformTest(PictureComposition composition = PictureComposition::Automatic)
      : hinted_(UseHeadlessDrivers()), sdl_(SdlOptions{false, {}, {}, {}, composition}), p_(sdl_.platform()) {
    // The game's only window, whatever number SDL gave it (SDL 3 does not
    // start at 1).
    for (Uint32 id = 1; id < 16 && !window_; ++id) window_ = SDL_GetWindowFromID(id);
    InputEvent drained;
    while (p_.input.NextEvent(drained)) {
    }
  }

  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void Key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(window_);
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    Push(e);
  }
  void Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(window_);
    e.motion.x = x;
    e.motion.y = y;
    Push(e);
  }
  std::vector<InputEvent> Events() {
    std::vector<InputEvent> out;
    InputEvent e;
    while (p_.input.NextEvent(e)) out.push_back(e);
    return out;
  }

  bool hinted_;
  SdlPlatform sdl_;
  Platform& p_;
  SDL_Window* window_ = nullptr;
};

TEST_F(SdlPlatformTest, TheWindowShowsTheGamesTitleAndSize) {
  ASSERT_NE(window_, nullptr);
  EXPECT_STREQ(SDL_GetWindowTitle(window_), "ぬらりこ");
  EXPECT_EQ(p_.display.ScreenWidth(), 640);
  EXPECT_EQ(p_.display.ScreenHeight(), 480);
  EXPECT_FALSE(p_.display.IsDeviceLost());
}

TEST_F(SdlPlatformTest, KeysReachTheGameAsVirtualKeysExceptTheDisplaySwitch) {
  Key(SDLK_z);
  Key(SDLK_RSHIFT);
  Key(SDLK_F1);  // ignored
  Key(SDLK_RETURN, KMOD_LALT);
  Key(SDLK_SPACE);
  const auto events = Events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].key, 90);
  EXPECT_EQ(events[1].key, 16);
  EXPECT_EQ(events[2].key, 32);
  EXPECT_TRUE(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP)
      << "Alt+Enter switched to full screen";
  Key(SDLK_F11);
  Events();
  EXPECT_FALSE(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN);
}

TEST(PictureAreaTest, TheSharpFactorIsTheLargestWholeMultipleThatFits) {
  struct Case {
    int outW, outH, factor;
  };
  // 1280 x 800 and 1920 x 1080 are smoothed from 1x and 2x; 4K from 4x.
  const Case cases[] = {{640, 480, 1},   {1280, 800, 1},  {1280, 960, 2},
                        {1920, 1080, 2}, {3840, 2160, 4}, {320, 240, 0}};
  for (const Case& c : cases) EXPECT_EQ(SharpFactor(FitPicture(c.outW, c.outH)), c.factor) << c.outW;
}

TEST(PictureAreaTest, ThePictureFillsTheOutputWithItsShapeKept) {
  struct Case {
    int outW, outH;
    PictureArea area;
  };
  const Case cases[] = {
      {640, 480, {0, 0, 640, 480}},       {1024, 768, {0, 0, 1024, 768}},   // whole and 1.6 x
      {1920, 1080, {240, 0, 1440, 1080}}, {1000, 480, {180, 0, 640, 480}},  // bars left and right
      {640, 600, {0, 60, 640, 480}},      {1, 1, {0, 0, 1, 1}},             // bars above and below; tiny
      {0, 0, {0, 0, 640, 480}},                                             // minimised
  };
  for (const Case& c : cases) {
    const PictureArea a = FitPicture(c.outW, c.outH);
    EXPECT_EQ(std::tie(a.x, a.y, a.w, a.h), std::tie(c.area.x, c.area.y, c.area.w, c.area.h))
        << c.outW << "x" << c.outH;
  }
}

TEST(CpuRasteriserTest, MesasCpuRasterisersAreToldFromGpus) {
  struct Case {
    const char* glRenderer;
    bool cpu;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"zink (llvmpipe (LLVM 17.0.6, 256 bits))", true},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.7, DRM 3.49, 6.1.0-13-amd64)", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(NamesCpuRasteriser(c.glRenderer), c.cpu) << c.glRenderer;

  // SDL's own software renderer is told by its name, without a GL string.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface);
  EXPECT_TRUE(RasterisesOnCpu(software));
  EXPECT_FALSE(RasterisesOnCpu(nullptr));
  SDL_DestroyRenderer(software);
  SDL_FreeSurface(surface);
}

// The picture put together both ways: on the window's renderer and in
// memory (as for a renderer that rasterises on the CPU). Frame() draws one
// frame of sprites and returns the window's top left 640 x 480 pixels once
// the window is composed (ARGB, alpha dropped).
class SdlFrameTest : public SdlPlatformTest, public ::testing::WithParamInterface<PictureComposition> {
 protected:
  SdlFrameTest() : SdlPlatformTest(GetParam()) {
    EXPECT_EQ(dynamic_cast<SdlDisplay&>(p_.display).ComposesInMemory(),
              GetParam() == PictureComposition::InMemory);
  }

  std::vector<Uint32> Frame(const std::vector<std::pair<Texture*, Colour>>& sprites) {
    Scene scene;
    scene.ClearTarget();
    for (const auto& [texture, colour] : sprites) {
      const float w = float(texture->Width()), h = float(texture->Height());
      scene.AddOverlayQuad(0, 0,
                           {SpriteVertex{0, 0, colour, 0, 0},
                            {w, 0, colour, texture->UScale(), 0},
                            {0, h, colour, 0, texture->VScale()},
                            {w, h, colour, texture->UScale(), texture->VScale()}},
                           texture);
    }
    p_.display.BeginScene();
    p_.display.RenderScene(scene);
    dynamic_cast<SdlDisplay&>(p_.display).ComposeWindow();
    std::vector<Uint32> pixels(640 * 480);
    const SDL_Rect picture{0, 0, 640, 480};
    SDL_RenderReadPixels(SDL_GetRenderer(window_), &picture, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                         640 * 4);
    p_.display.Present();
    for (Uint32& p : pixels) p &= 0xFFFFFF;
    return pixels;
  }
  static Uint32 At(const std::vector<Uint32>& frame, int x, int y) { return frame[std::size_t(y * 640 + x)]; }
};

TEST_P(SdlFrameTest, OpaquePicturesAreCopiedWithTheirTintAndTranslucentOnesBlended) {
  // A 5 x 3 picture in an 8 x 4 texture whose padding is transparent.
  Texture ground;
  ground.FillColour = 0xFF808080;
  ground.SetTextureSize(5, 3);
  ground.FillTextureRect(Rect{5, 0, 8, 4}, 0);
  ground.FillTextureRect(Rect{0, 3, 8, 4}, 0);
  Texture glass;  // half-transparent white over the left half
  glass.FillColour = 0x80FFFFFF;
  glass.SetTextureSize(2, 3);

  const auto plain = Frame({{&ground, 0xFFFFFFFF}});
  EXPECT_EQ(At(plain, 4, 2), 0x808080u);
  EXPECT_EQ(At(plain, 5, 2), 0x000000u) << "nothing beside the picture is drawn";

  const auto tinted = Frame({{&ground, 0xFFFF0000}, {&glass, 0xFFFFFFFF}});
  EXPECT_EQ(At(tinted, 4, 1), 0x800000u) << "a tint applies to a copied picture too";
  EXPECT_NEAR(int(At(tinted, 1, 1) >> 16), 0xC0, 3);  // SDL blends in 8-bit steps
  EXPECT_NEAR(int(At(tinted, 1, 1) & 0xFF), 0x80, 1);

  const auto faded = Frame({{&ground, 0x80FFFFFF}});
  EXPECT_NEAR(int(At(faded, 2, 2) & 0xFF), 0x40, 1) << "a faded picture is blended, not copied";

  ground.FillTextureRect(Rect{0, 0, 5, 3}, 0xFF00FF00);
  EXPECT_EQ(At(Frame({{&ground, 0xFFFFFFFF}}), 0, 0), 0x00FF00u) << "new pixels reach the copy";
}

TEST_P(SdlFrameTest, NothingOfTheLastFrameShowsThroughTheNext) {
  Texture full;
  full.FillColour = 0xFF00FF00;
  full.SetTextureSize(640, 480);
  Texture small;
  small.FillColour = 0xFF0000FF;
  small.SetTextureSize(4, 4);
  EXPECT_EQ(At(Frame({{&full, 0xFFFFFFFF}}), 320, 240), 0x00FF00u);
  EXPECT_EQ(At(Frame({{&small, 0xFFFFFFFF}}), 320, 240), 0x000000u);

  Frame({{&full, 0xFFFFFFFF}});
  full.FillTextureRect(Rect{320, 240, 321, 241}, 0x00000000);  // one see-through pixel
  EXPECT_EQ(At(Frame({{&full, 0xFFFFFFFF}}), 320, 240), 0x000000u);
  Frame({{&full, 0xFFFFFFFF}});
  EXPECT_EQ(At(Frame({{&full, 0x80FFFFFF}}), 0, 0), 0x008000u) << "a faded cover is blended over black";
}

TEST_P(SdlFrameTest, TheWindowShowsThePictureBetweenBlackBars) {
  SDL_SetWindowSize(window_, 1000, 480);
  Events();
  SDL_Renderer* renderer = SDL_GetRenderer(window_);
  // Whatever the window showed before must not stay in the bars.
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, 255, 0, 0, 255);
  SDL_RenderClear(renderer);
  Texture ground;
  ground.FillColour = 0xFF00FF00;
  ground.SetTextureSize(640, 480);
  Frame({{&ground, 0xFFFFFFFF}});
  auto windowPixel = [&](int x, int y) {
    Uint32 pixel = 0;
    const SDL_Rect one{x, y, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    return pixel & 0xFFFFFF;
  };
  EXPECT_EQ(windowPixel(10, 240), 0x000000u);
  EXPECT_EQ(windowPixel(990, 10), 0x000000u);
  EXPECT_EQ(windowPixel(180, 0), 0x00FF00u);
  EXPECT_EQ(windowPixel(819, 479), 0x00FF00u);
}

// One-pixel white strokes on black, at every phase of the window's pixel
// grid, shown in windows of a whole factor plus a rest and of a whole factor
// with bars: each stroke keeps the same width and stays sharp (one or more
// fully white pixels, no more than three soft ones), and nothing
// drawn beyond the picture's edge reaches the bars.
TEST_P(SdlFrameTest, StrokesKeepOneWidthAtAnySizeAndStayInsideThePicture) {
  struct Case {
    int windowW, windowH;
    int x, w;     // the picture's place across the window
    int maxSoft;  // soft pixels across one stroke
  };
  const Case cases[] = {{1440, 1080, 0, 1440, 3}, {1920, 1080, 240, 1440, 3}, {2000, 1440, 40, 1920, 0}};
  Texture column;
  column.FillColour = 0xFFFFFFFF;
  column.SetTextureSize(1, 480);
  std::vector<int> strokes;
  for (int c = 100; c < 540; c += 37) strokes.push_back(c);
  for (const Case& k : cases) {
    SDL_SetWindowSize(window_, k.windowW, k.windowH);
    Events();
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(SDL_GetRenderer(window_), &outW, &outH);
    // SDL 3's offscreen driver resizes the window but not its software
    // renderer's surface: there is no window of that size to look at.
    if (outW != k.windowW || outH != k.windowH)
      GTEST_SKIP() << "the renderer stayed " << outW << "x" << outH << " for a " << k.windowW << "x"
                   << k.windowH << " window";
    Scene scene;
    scene.ClearTarget();
    auto add = [&](float x) {
      scene.AddOverlayQuad(x, 0,
                           {SpriteVertex{0, 0, 0xFFFFFFFF, 0, 0},
                            {1, 0, 0xFFFFFFFF, column.UScale(), 0},
                            {0, 480, 0xFFFFFFFF, 0, column.VScale()},
                            {1, 480, 0xFFFFFFFF, column.UScale(), column.VScale()}},
                           &column);
    };
    for (int c : strokes) add(float(c));
    add(-1);  // wholly left of the picture
    p_.display.BeginScene();
    p_.display.RenderScene(scene);
    dynamic_cast<SdlDisplay&>(p_.display).ComposeWindow();
    std::vector<Uint32> row(std::size_t(k.windowW));
    const SDL_Rect line{0, k.windowH / 2, k.windowW, 1};
    SDL_RenderReadPixels(SDL_GetRenderer(window_), &line, SDL_PIXELFORMAT_ARGB8888, row.data(),
                         k.windowW * 4);
    p_.display.Present();
    const double scale = double(k.w) / 640;
    for (int c : strokes) {
      const int from = k.x + int(c * scale) - 2, to = k.x + int((c + 1) * scale) + 2;
      int sum = 0, full = 0, soft = 0;
      for (int x = from; x <= to; ++x) {
        const int v = int(row[std::size_t(x)] & 0xFF);
        sum += v;
        full += v >= 250;
        soft += v > 5 && v < 250;
      }
      EXPECT_NEAR(sum, 255 * scale, 12) << k.windowW << "x" << k.windowH << " stroke at " << c;
      EXPECT_GE(full, 1) << k.windowW << "x" << k.windowH << " stroke at " << c;
      EXPECT_LE(soft, k.maxSoft) << k.windowW << "x" << k.windowH << " stroke at " << c;
    }
    for (int x = 0; x < k.x; ++x) ASSERT_EQ(row[std::size_t(x)] & 0xFFFFFF, 0u) << "bar at " << x;
  }
}

TEST_P(SdlFrameTest, PointerPositionsArePictureCoordinates) {
  struct Case {
    int windowW, windowH, x, y, pictureX, pictureY;
  };
  const Case cases[] = {
      {640, 480, 100, 50, 100, 50},
      {1280, 960, 640, 480, 320, 240},        // twice the size
      {1000, 480, 180 + 320, 240, 320, 240},  // letterboxed left and right
  };
  for (const Case& c : cases) {
    SDL_SetWindowSize(window_, c.windowW, c.windowH);
    Events();
    Motion(c.x, c.y);
    const auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::MouseMove);
    EXPECT_EQ(events[0].x, c.pictureX) << c.windowW << "x" << c.windowH;
    EXPECT_EQ(events[0].y, c.pictureY) << c.windowW << "x" << c.windowH;
  }
}

TEST_P(SdlFrameTest, FramesSurviveARenderTargetsResetAndADeviceResetLosesTheDisplay) {
  Texture t;
  t.FillColour = 0xFF00FF00;
  t.SetTextureSize(4, 4);
  auto frame = [&] {
    Scene scene;
    scene.ClearTarget();
    scene.AddOverlayQuad(0, 0,
                         {SpriteVertex{0, 0, 0xFFFFFFFF, 0, 0},
                          {4, 0, 0xFFFFFFFF, 1, 0},
                          {0, 4, 0xFFFFFFFF, 0, 1},
                          {4, 4, 0xFFFFFFFF, 1, 1}},
                         &t);
    p_.display.BeginScene();
    p_.display.RenderScene(scene);
    dynamic_cast<SdlDisplay&>(p_.display).ComposeWindow();
    Uint32 pixel = 0;
    SDL_Rect one{1, 1, 1, 1};
    SDL_RenderReadPixels(SDL_GetRenderer(window_), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    p_.display.Present();
    return pixel & 0xFFFFFF;
  };
  EXPECT_EQ(frame(), 0x00FF00u);
  SDL_Event reset{};
  reset.type = SDL_RENDER_TARGETS_RESET;
  Push(reset);
  EXPECT_TRUE(Events().empty());
  EXPECT_FALSE(p_.display.IsDeviceLost());
  EXPECT_EQ(frame(), 0x00FF00u) << "drawn again after the targets lost their contents";
  reset.type = SDL_RENDER_DEVICE_RESET;
  Push(reset);
  EXPECT_TRUE(Events().empty());
  EXPECT_TRUE(p_.display.IsDeviceLost());
}

INSTANTIATE_TEST_SUITE_P(, SdlFrameTest,
                         ::testing::Values(PictureComposition::OnRenderer, PictureComposition::InMemory),
                         [](const ::testing::TestParamInfo<PictureComposition>& test) {
                           return test.param == PictureComposition::InMemory ? "InMemory" : "OnRenderer";
                         });

TEST_F(SdlPlatformTest, ButtonsAndCloseReachTheGame) {
  for (Uint8 button : {SDL_BUTTON_MIDDLE, SDL_BUTTON_X1, SDL_BUTTON_RIGHT}) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(window_);
    e.button.button = button;
    Push(e);
  }
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  const auto events = Events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].button, MouseButton::Middle);
  EXPECT_EQ(events[1].button, MouseButton::Right);
  EXPECT_EQ(events[2].kind, InputEvent::Kind::Close);
}

TEST_F(SdlPlatformTest, SoundAndMusicCallsAreSafeInAnyState) {
  const auto silent = p_.sound.LoadWave("/missing/shoot.wav");
  p_.sound.AssignWave(0, silent);
  p_.sound.AssignWave(12, silent);
  for (int channel : {0, 0, -1, 10, 99}) p_.sound.PlayChannel(channel);

  Mp3Info info;
  p_.mp3.Mp3Stop();
  p_.mp3.Mp3Close();
  p_.mp3.Mp3Open("", info);
  p_.mp3.Mp3Play();
  EXPECT_EQ(info.Mp3Seconds, 0);

  const testing::TempFolder folder("sdl-mp3");
  const std::string path = folder / "piece.mp3";
  testing::WriteBytes(path, testing::Mp3Bytes(testing::kMpeg1Layer3, 200));  // 5.2 s
  p_.mp3.Mp3Init();
  p_.mp3.Mp3Open(path, info);
  EXPECT_EQ(info.Mp3Seconds, 5);
  p_.mp3.Mp3Play();
  p_.mp3.Mp3Play();
  p_.mp3.Mp3Close();
  p_.mp3.Mp3Open(path, info);
  p_.mp3.Mp3Play();
  p_.mp3.Mp3Free();
  p_.mp3.Mp3Free();

  EXPECT_FALSE(p_.midi.MidiOpen(""));
  EXPECT_FALSE(p_.midi.MidiOpen("/missing/piece.mid"));
  p_.midi.MidiPlay();
  p_.midi.MidiStop();
  p_.midi.MidiRewind();
  EXPECT_FALSE(p_.midi.MidiIsPlaying());
  p_.midi.MidiClose();
}

TEST(SdlPlatformDeathTest, HaltEndsTheProgramWithStatus1) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  UseHeadlessDrivers();
  EXPECT_EXIT(
      {
        SdlPlatform sdl(SdlOptions{false, {}, {}, {}});
        sdl.platform().errors.Halt("no archive");
      },
      ::testing::ExitedWithCode(1), "no archive");
}

// The error box draws its Japanese with the game's face: every line has ink,
// and a second line makes the box taller.
TEST(MessageBoxTest, TheBoxShowsEachLineInTheJapaneseFace) {
  const auto ink = [](SDL_Surface& s, int top, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < s.w; ++x) {
        const auto p = static_cast<const Uint32*>(s.pixels)[std::size_t(y) * s.pitch / 4 + x];
        if ((p & 0xFF) < 128) ++count;  // dark on the light background
      }
    return count;
  };
  auto one = DrawMessageBox("ゲームの絵を読み込めません。");
  auto two = DrawMessageBox("ゲームの絵を読み込めません。\n/usr/lib/nurariko/data/data.qda: No such file");
  ASSERT_TRUE(one && two);
  EXPECT_GT(two->h, one->h);
  // The first line of text, the second, and the OK button's label.
  EXPECT_GT(ink(*two, 16, 32), 100);
  EXPECT_GT(ink(*two, 34, 50), 100);
  EXPECT_GT(ink(*two, two->h - 40, two->h - 16), 10);
  // Proportional Japanese at 15 px: the 14 characters take about 14 ems.
  EXPECT_GT(one->w, 14 * 12);
}

// Over SSH or from a service there is no display: SDL 2 then falls back to
// a driver that shows nothing, SDL 3 fails to start, and either way the game
// must not run on unseen. A driver the user names (by SDL 2's or SDL 3's
// variable) runs even so.
TEST(SdlPlatformDeathTest, NoDisplayStopsWithAClearMessageUnlessTheUserChoseTheDriver) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    const char* chosen;  // the variable set to "offscreen", or none
    int exitCode;
    const char* output;
  } cases[] = {
      {nullptr, 1, "ゲームを表示できる画面がありません。.*\n.*SDL_VIDEODRIVER"},
      {"SDL_VIDEODRIVER", 0, ""},
      {"SDL_VIDEO_DRIVER", 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EXIT(
        {
          for (const char* name : {"SDL_VIDEODRIVER", "SDL_VIDEO_DRIVER", "DISPLAY", "WAYLAND_DISPLAY"})
            unsetenv(name);
          if (c.chosen) setenv(c.chosen, "offscreen", 1);
          SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
          SdlPlatform sdl(SdlOptions{false, {}, {}, {}});
          std::exit(0);
        },
        ::testing::ExitedWithCode(c.exitCode), c.output)
        << (c.chosen ? c.chosen : "no driver named");
  }
}

}  // namespace
}  // namespace nurariko
