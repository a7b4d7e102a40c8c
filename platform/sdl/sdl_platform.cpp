#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <iostream>

#include "platform/sdl/message_box.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_music.h"
#include "platform/sdl/window_icon.h"
#include "platform/text/ttf_text_system.h"

namespace nurariko {
namespace {

constexpr const char* kTitle = "ぬらりこ";
constexpr const char* kWindowClass = "Nurariko";

class SdlClock : public Clock {
 public:
  std::uint32_t TimeGetTime() override { return SDL_GetTicks(); }
  void Sleep(std::uint32_t ms) override { SDL_Delay(ms); }
};

// Drivers that show nothing: SDL falls back to them when it finds no display.
bool ShowsNothing(const char* driver) {
  for (const char* headless : {"offscreen", "dummy", "evdev"})
    if (driver && std::strcmp(driver, headless) == 0) return true;
  return false;
}

class SdlErrors : public ErrorReport {
 public:
  void SetWindow(SDL_Window* window) { window_ = window; }

  void DefaultErrorReport(const std::string& message) override {
    std::cerr << message << '\n';
    Show(SDL_MESSAGEBOX_ERROR, message);
  }

  [[noreturn]] void Halt(const std::string& message) override {
    FinishBeforeHalt();
    std::cerr << message << '\n';
    Show(SDL_MESSAGEBOX_ERROR, message);
    std::exit(1);
  }

 private:
  // Only where someone can see it: on a driver that shows nothing the box
  // would wait for an answer that never comes. SDL's own box is the last
  // resort, for a system without the Japanese face.
  void Show(Uint32 kind, const std::string& message) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) || ShowsNothing(SDL_GetCurrentVideoDriver())) return;
    if (!ShowMessageBox(kTitle, message, window_))
      SDL_ShowSimpleMessageBox(kind, kTitle, message.c_str(), window_);
  }

  SDL_Window* window_ = nullptr;
};

// Desktops match windows to their menu entries by this class, unless the
// user named another.
void NameWindowClass() {
  ::setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
  ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWindowClass, 0);
}

// The user picked a video driver on purpose. SDL 2 reads SDL_VIDEODRIVER,
// SDL 3 (under the SDL 2 compatibility layer) SDL_VIDEO_DRIVER, which the
// layer copies from the former: either, or a hint set before, counts.
bool UserChoseVideoDriver() {
  for (const char* name : {"SDL_VIDEODRIVER", "SDL_VIDEO_DRIVER"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return hint && *hint;
}

std::string NoDisplayMessage(const std::string& reason) {
  return "ゲームを表示できる画面がありません。デスクトップの中で起動してください。\n"
         "No display: neither DISPLAY nor WAYLAND_DISPLAY reaches one (" +
         reason + "); set SDL_VIDEODRIVER to run on a driver that shows nothing anyway.";
}

struct SdlInit {
  explicit SdlInit(ErrorReport& errors) {
    NameWindowClass();
    const bool userChoseDriver = UserChoseVideoDriver();
    // Without a display SDL 2 falls back to a driver that shows nothing, while
    // SDL 3 fails to start: either way the player gets the same message.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
      const std::string reason = std::string("SDL_Init: ") + SDL_GetError();
      errors.Halt(userChoseDriver ? "画面を開けません。\n" + reason : NoDisplayMessage(reason));
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!userChoseDriver && ShowsNothing(driver)) {
      SDL_Quit();
      errors.Halt(NoDisplayMessage(std::string("SDL fell back to its \"") + driver + "\" video driver"));
    }
  }
  ~SdlInit() { SDL_Quit(); }
};

}  // namespace

struct SdlPlatform::Impl {
  explicit Impl(const SdlOptions& options)
      : sdl(errors),
        display(options.fullscreen, options.window, errors, options.composition),
        input(display, options.controllerMappings),
        text(errors) {
    errors.SetWindow(display.Window());
    SetWindowIconFromPng(display.Window(), options.iconFile);
  }

  // Members are made in this order and destroyed in reverse: SDL outlives
  // every device, the mixer outlives the sounds and players.
  SdlErrors errors;
  SdlInit sdl;
  SdlDisplay display;
  SdlInput input;
  SdlClock clock;
  SdlAudio audio;
  SdlSound sound{audio};
  SdlMp3Player mp3{audio};
  SdlMidiPlayer midi{audio, audio.SoundFont()};
  TtfTextSystem text;
  Platform platform{display, text, sound, input, clock, mp3, midi, errors};
};

SdlPlatform::SdlPlatform(const SdlOptions& options) : impl_(std::make_unique<Impl>(options)) {}
SdlPlatform::~SdlPlatform() = default;

Platform& SdlPlatform::platform() { return impl_->platform; }
WindowPlacement SdlPlatform::Placement() const { return impl_->display.Placement(); }

}  // namespace nurariko
