/*
 * Gives a test one handle on a whole simulated platform: the game works through the Platform
 * object, while the test steers and inspects the same devices through the forwarding methods.
 * Input from the test waits for the game's next poll, and a sleep by the game moves the time the
 * test reads.
 */
#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <iterator>

#include "platform/headless/headless_devices.h"
#include "platform/headless/headless_music.h"
#include "platform/headless/virtual_clock.h"
#include "platform/text/ttf_text_system.h"

namespace nurariko {

// Members are built in this order and destroyed in reverse. The input and both players keep
// references to the clock, and the players to musicCalls too, so these stand above them; platform
// is built from the devices and comes last.
struct HeadlessPlatform::Impl {
  VirtualClock clock;
  HeadlessErrors errors;
  HeadlessDisplay display;
  HeadlessInput input{clock};
  HeadlessSound sound;
  MusicCallLog musicCalls;
  HeadlessMp3Player mp3{clock, musicCalls};
  HeadlessMidiPlayer midi{clock, musicCalls};
  // The real fonts: tests measure and draw exactly what the game shows.
  TtfTextSystem text{errors};
  Platform platform{display, text, sound, input, clock, mp3, midi, errors};
};

HeadlessPlatform::HeadlessPlatform() : impl_(std::make_unique<Impl>()) {}
HeadlessPlatform::~HeadlessPlatform() = default;

Platform& HeadlessPlatform::platform() { return impl_->platform; }

std::uint32_t HeadlessPlatform::Now() const { return impl_->clock.Now(); }
// Setting the clock back ends a playing piece: started at 1000 and set to 0, its unsigned elapsed
// time becomes 4294966296 ms, far past its length.
void HeadlessPlatform::SetNow(std::uint32_t ms) { impl_->clock.Set(ms); }
void HeadlessPlatform::Advance(std::uint32_t ms) { impl_->clock.Advance(ms); }
SleepRecord HeadlessPlatform::TakeSleeps() { return impl_->clock.TakeSleeps(); }

void HeadlessPlatform::PushEvent(const InputEvent& e) { impl_->input.Push(e); }
void HeadlessPlatform::SetButton(int n, bool down) { impl_->input.SetButton(n, down); }

// True means that the name is known, not that a command came of it: a code of 0 from the mapper
// queues nothing.
bool HeadlessPlatform::HoldKey(std::string_view name, bool down) {
  const int k = KeyIndex(name);
  if (k < 0) return false;
  impl_->input.Key(BindableKeys()[std::size_t(k)], down);
  return true;
}

bool HeadlessPlatform::PadButton(int pad, std::string_view button, bool down) {
  if (PadButtonIndex(button) < 0) return false;
  impl_->input.PadButton(pad, button, down);
  return true;
}

bool HeadlessPlatform::PadAxis(int pad, std::string_view axis, int value) {
  static constexpr std::string_view kAxes[] = {"leftx",  "lefty",       "rightx",
                                               "righty", "lefttrigger", "righttrigger"};
  if (std::find(std::begin(kAxes), std::end(kAxes), axis) == std::end(kAxes)) return false;
  // Values beyond 16 bits are cut to the limit, so 40000 arrives as 32767.
  impl_->input.PadAxis(pad, axis, std::clamp(value, -32768, 32767));
  return true;
}

void HeadlessPlatform::PadRemoved(int pad) { impl_->input.PadRemoved(pad); }

std::vector<int> HeadlessPlatform::TakeSoundPlays() { return impl_->sound.TakePlays(); }
std::string HeadlessPlatform::ChannelWave(int channel) const { return impl_->sound.ChannelWave(channel); }

// Emptied in place, since both players hold a reference to this very vector; their calls stay
// interleaved in the order they were made.
std::vector<std::string> HeadlessPlatform::TakeMusicCalls() { return std::exchange(impl_->musicCalls, {}); }
std::string HeadlessPlatform::Mp3Playing() const { return impl_->mp3.Playing(); }
std::string HeadlessPlatform::MidiPlaying() const { return impl_->midi.Playing(); }
std::uint64_t HeadlessPlatform::Mp3BytesRead() const { return impl_->mp3.BytesRead(); }
std::uint32_t HeadlessPlatform::MidiStartedAt() const { return impl_->midi.StartedAt(); }
void HeadlessPlatform::SetMidiLengthMs(std::uint32_t ms) { impl_->midi.SetLengthMs(ms); }
void HeadlessPlatform::CheckMidiLater(bool later) { impl_->midi.CheckLater(later); }

// This refers to the live vector, which the next rendered frame overwrites; copy it to compare two
// frames.
const std::vector<OverlayQuad>& HeadlessPlatform::LastFrame() const { return impl_->display.LastFrame(); }
int HeadlessPlatform::FramesRendered() const { return impl_->display.FramesRendered(); }
std::vector<Colour> HeadlessPlatform::RenderLastFrame() { return impl_->display.RenderLastFrame(); }
bool HeadlessPlatform::CursorShown() const { return impl_->display.CursorShown(); }
void HeadlessPlatform::LoseDisplayDevice() { impl_->display.LoseDevice(); }

const std::vector<std::string>& HeadlessPlatform::ErrorReports() const { return impl_->errors.Reports(); }

}  // namespace nurariko
