// The platform without a window or sound device: a virtual millisecond clock
// the test advances, scripted input, recorded sprite queues, sound plays and
// music-player calls, and offscreen rendering of the last frame to PNG.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/virtual_clock.h"
#include "platform/platform.h"

namespace nurariko {

class HeadlessPlatform {
 public:
  HeadlessPlatform();
  ~HeadlessPlatform();
  Platform& platform();

  // Clock: the game's Sleep advances it too, and is recorded.
  std::uint32_t Now() const;
  void SetNow(std::uint32_t ms);
  void Advance(std::uint32_t ms);  // time passing while the game is busy
  SleepRecord TakeSleeps();        // the game's sleeps since the last call

  // Input: events wait until the game's next message-processing point.
  void PushEvent(const InputEvent& e);
  void SetButton(int n, bool down);  // 0 left, 1 right: level seen by PollMouse
  // A bindable key (common/control_bindings.h) held or let go, and a game
  // controller's buttons and axes by their names: through the same control
  // mapper as on the SDL platform. False for a name that is none of them.
  bool HoldKey(std::string_view name, bool down);
  bool PadButton(int pad, std::string_view button, bool down);
  bool PadAxis(int pad, std::string_view axis, int value);
  void PadRemoved(int pad);

  // Channels played since the last call, in order.
  std::vector<int> TakeSoundPlays();
  // The path of the wave assigned to the channel (empty when none).
  std::string ChannelWave(int channel) const;
  // Every music-player call since the last call, e.g. "Mp3Open /x/tamsu01.mp3",
  // "Mp3Play", "MidiIsPlaying", in order.
  std::vector<std::string> TakeMusicCalls();
  // What the players are doing now.
  std::string Mp3Playing() const;       // path of the MP3 piece playing, or empty
  std::string MidiPlaying() const;      // path of the MIDI piece playing, or empty
  std::uint64_t Mp3BytesRead() const;   // of music files, by every Mp3Open so far
  std::uint32_t MidiStartedAt() const;  // when the MIDI piece last started playing
  // A MIDI piece stops playing this long after MidiPlay (virtual time).
  void SetMidiLengthMs(std::uint32_t ms);
  // MIDI pieces checked after MidiOpen, as the SDL player checks them.
  void CheckMidiLater(bool later);

  // The sprite queue as it was when the last frame was rendered.
  const std::vector<OverlayQuad>& LastFrame() const;
  int FramesRendered() const;
  // The last frame drawn now with the textures' current pixels: 640 x 480
  // ARGB values row by row, the same picture SaveScreenshot writes.
  std::vector<Colour> RenderLastFrame();
  // Whether the game last asked for the mouse cursor to be shown.
  bool CursorShown() const;
  // The display device is gone from now on, as after SDL's render device reset.
  void LoseDisplayDevice();

  // Messages given to the default error report, and the halt message if any
  // (Halt throws HeadlessHalt instead of ending the process).
  const std::vector<std::string>& ErrorReports() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

struct HeadlessHalt : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace nurariko
