/*
 * Stands in for window, pointer, sound card and error box by keeping what passes through in
 * vectors and a queue. Keys, pad buttons and sticks go through the control mapper and wait as
 * queued events; once the queue is empty, at most one aim move follows before the game is told
 * there is nothing more.
 */
#include "platform/headless/headless_devices.h"

#include <iostream>
#include <stdexcept>

#include "platform/headless/headless_platform.h"
#include "platform/render/offscreen_frame.h"

namespace nurariko {

// --------------------------------------------------------------- display ---

HeadlessDisplay::HeadlessDisplay() { lastFrame_.reserve(Scene::kCapacity); }
HeadlessDisplay::~HeadlessDisplay() = default;

// The scene is handed back empty, so its quads have to be copied out first.
void HeadlessDisplay::RenderScene(Scene& scene) {
  lastFrame_.clear();
  for (std::size_t i = 0; i < scene.Count(); ++i) lastFrame_.push_back(scene.Quad(i));
  scene.Empty();
  ++frames_;
}

bool HeadlessDisplay::SaveScreenshot(const std::string& path) {
  // The offscreen renderer is also made inside the try, so a runtime_error from that ends as false
  // too; RenderLastFrame lets it through to the caller.
  try {
    return Offscreen().SavePng(lastFrame_, path);
  } catch (const std::runtime_error& e) {
    std::cerr << "screenshot " << path << ": " << e.what() << '\n';
    return false;
  }
}

std::vector<Colour> HeadlessDisplay::RenderLastFrame() { return Offscreen().Render(lastFrame_); }

OffscreenFrame& HeadlessDisplay::Offscreen() {
  if (!offscreen_) offscreen_ = std::make_unique<OffscreenFrame>();
  return *offscreen_;
}

// ----------------------------------------------------------------- input ---

bool HeadlessInput::NextEvent(InputEvent& event) {
  if (!pending_.empty()) {
    event = pending_.front();
    pending_.pop_front();
    // The mapper learns the position when the event is taken, not when it is pushed, so aiming
    // goes on from the last move the game has seen.
    if (event.kind == InputEvent::Kind::MouseMove) mapper_.PointerMoved(event.x, event.y);
    return true;
  }
  // As on the SDL platform: one aim move after the queued events.
  int x = 0, y = 0;
  // After an aim move the next call on an empty queue skips Aim and returns false, which ends a
  // draining loop even while a stick is held.
  if (!aimSent_ && mapper_.Aim(clock_.TimeGetTime(), x, y)) {
    aimSent_ = true;
    event = InputEvent{InputEvent::Kind::MouseMove, 0, x, y};
    return true;
  }
  aimSent_ = false;
  return false;
}

void HeadlessInput::PushCommand(int code) {
  if (code != 0) pending_.push_back(InputEvent{InputEvent::Kind::KeyDown, code});
}

void HeadlessInput::Key(const BindableKey& key, bool down) {
  if (down)
    PushCommand(mapper_.KeyDown(key.name, key.virtualKey));
  else
    mapper_.KeyUp(key.name);
}

void HeadlessInput::PadButton(int pad, std::string_view button, bool down) {
  PushCommand(mapper_.PadButton(pad, button, down));
}

void HeadlessInput::PadAxis(int pad, std::string_view axis, int value) {
  PushCommand(mapper_.PadAxis(pad, axis, value));
}

// ----------------------------------------------------------------- sound ---

SoundSystem::SoundId HeadlessSound::LoadWave(const std::string& path) {
  waves_.push_back(path);
  return SoundId(waves_.size() - 1);
}

void HeadlessSound::AssignWave(int channel, SoundId sound) {
  if (ValidChannel(channel)) channels_[std::size_t(channel)] = sound;
}

void HeadlessSound::PlayChannel(int channel) {
  if (ValidChannel(channel)) plays_.push_back(channel);
}

std::string HeadlessSound::ChannelWave(int channel) const {
  if (!ValidChannel(channel)) return {};
  const SoundId id = channels_[std::size_t(channel)];
  // AssignWave stores ids unchecked, so -1 or an id that was not loaded gives an empty path here.
  return id >= 0 && std::size_t(id) < waves_.size() ? waves_[std::size_t(id)] : std::string();
}

// ---------------------------------------------------------------- errors ---

void HeadlessErrors::DefaultErrorReport(const std::string& message) {
  reports_.push_back(message);
  std::cerr << message << '\n';
}

void HeadlessErrors::Halt(const std::string& message) {
  FinishBeforeHalt();
  // Stored before the throw, so the message can still be read after HeadlessHalt is caught.
  reports_.push_back(message);
  throw HeadlessHalt(message);
}

}  // namespace nurariko
