// The headless display, input, sound and error report: each records what
// the game asked of it for the test to inspect.
#pragma once

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/controls/control_mapper.h"
#include "platform/platform.h"

namespace nurariko {

class OffscreenFrame;

class HeadlessDisplay : public Display {
 public:
  HeadlessDisplay();
  ~HeadlessDisplay() override;

  int ScreenWidth() const override { return 640; }
  int ScreenHeight() const override { return 480; }
  void ShowCursor(bool show) override { cursorShown_ = show; }
  bool IsDeviceLost() override { return deviceLost_; }
  void BeginScene() override {}
  void RenderScene(Scene& scene) override;
  void Present() override {}
  bool SaveScreenshot(const std::string& path) override;

  bool CursorShown() const { return cursorShown_; }
  // As SDL's render device reset: the display is lost from now on.
  void LoseDevice() { deviceLost_ = true; }
  const std::vector<OverlayQuad>& LastFrame() const { return lastFrame_; }
  int FramesRendered() const { return frames_; }
  // The last frame drawn now (with the textures' current pixels).
  std::vector<Colour> RenderLastFrame();

 private:
  OffscreenFrame& Offscreen();

  bool cursorShown_ = true;
  bool deviceLost_ = false;
  std::vector<OverlayQuad> lastFrame_;
  int frames_ = 0;
  std::unique_ptr<OffscreenFrame> offscreen_;  // made at the first screenshot
};

class HeadlessInput : public Input {
 public:
  explicit HeadlessInput(Clock& clock) : clock_(clock) {}
  void PollMouse() override { polled_ = {held_[0] || mapper_.TurnHeld(0), held_[1] || mapper_.TurnHeld(1)}; }
  bool MouseButtonDown(int n) const override { return n >= 0 && n < 2 && polled_[std::size_t(n)]; }
  bool NextEvent(InputEvent& event) override;
  void SetBindings(const ControlBindings& bindings) override { mapper_.SetBindings(bindings); }
  bool PadInUse() const override { return mapper_.PadInUse(); }

  void Push(const InputEvent& e) { pending_.push_back(e); }
  void SetButton(int n, bool down) {
    if (n >= 0 && n < 2) held_[std::size_t(n)] = down;
  }
  // A key or controller through the control mapper, as the SDL platform
  // feeds it: the command it gives waits with the other events.
  void Key(const BindableKey& key, bool down);
  void PadButton(int pad, std::string_view button, bool down);
  void PadAxis(int pad, std::string_view axis, int value);
  void PadRemoved(int pad) { mapper_.PadRemoved(pad); }

 private:
  void PushCommand(int code);

  Clock& clock_;
  ControlMapper mapper_;
  std::deque<InputEvent> pending_;
  std::array<bool, 2> held_{}, polled_{};
  bool aimSent_ = false;
};

class HeadlessSound : public SoundSystem {
 public:
  SoundId LoadWave(const std::string& path) override;
  void AssignWave(int channel, SoundId sound) override;
  void PlayChannel(int channel) override;

  std::vector<int> TakePlays() { return std::exchange(plays_, {}); }
  std::string ChannelWave(int channel) const;

 private:
  static bool ValidChannel(int channel) { return channel >= 0 && channel < kChannels; }

  std::vector<std::string> waves_;  // by SoundId
  std::array<SoundId, kChannels> channels_{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  std::vector<int> plays_;
};

class HeadlessErrors : public ErrorReport {
 public:
  void DefaultErrorReport(const std::string& message) override;
  [[noreturn]] void Halt(const std::string& message) override;
  const std::vector<std::string>& Reports() const { return reports_; }

 private:
  std::vector<std::string> reports_;
};

}  // namespace nurariko
