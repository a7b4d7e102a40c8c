#include "platform/controls/control_mapper.h"

#include <algorithm>
#include <cmath>

namespace nurariko {
namespace {

constexpr int kNone = -1;
constexpr int kTurnLeft = int(ControlAction::TurnLeft);
constexpr int kTurnRight = int(ControlAction::TurnRight);
constexpr int kAimFirst = int(ControlAction::AimUp);  // up, down, left, right follow

// Triggers count as pressed past half way and released below a quarter, so
// a trigger resting near a threshold does not chatter.
constexpr int kTriggerDown = 16384, kTriggerUp = 8192;
// A stick's rest is not exact: the inner quarter of its travel is still.
constexpr double kStickDeadZone = 0.25;
// Pixels per second of the 640 x 480 picture: the left stick crosses the
// arena in about a second and a half at full tilt, the right stick aims
// finely; a held aim key or d-pad starts slow for a nudge and speeds up.
constexpr double kLeftStickSpeed = 330, kRightStickSpeed = 80;
constexpr double kAimKeyStartSpeed = 60, kAimKeyTopSpeed = 300, kAimKeyGain = 450;
// The aim point stays inside the arena circle, where the target is shown.
constexpr double kAimRadius = 236, kCentre = 240;
constexpr std::uint32_t kLongestStepMs = 100, kFirstStepMs = 25;

double StickAxis(int value) { return std::clamp(value / 32767.0, -1.0, 1.0); }

// A stick's push as a velocity: radial dead zone, then a square law for control near the centre.
void StickVelocity(int rawX, int rawY, double topSpeed, double& vx, double& vy) {
  const double x = StickAxis(rawX), y = StickAxis(rawY);
  const double m = std::hypot(x, y);
  if (m <= kStickDeadZone) return;
  const double push = std::min(1.0, (m - kStickDeadZone) / (1 - kStickDeadZone));
  vx += x / m * push * push * topSpeed;
  vy += y / m * push * push * topSpeed;
}

int StickIndex(std::string_view axis) {
  if (axis == "leftx") return 0;
  if (axis == "lefty") return 1;
  if (axis == "rightx") return 2;
  if (axis == "righty") return 3;
  return kNone;
}

}  // namespace

void ControlMapper::SetBindings(const ControlBindings& bindings) {
  keyAction_.fill(kNone);
  buttonAction_.fill(kNone);
  for (int a = 0; a < kControlActionCount; ++a) {
    for (const std::string& name : bindings.keys[std::size_t(a)])
      if (const int k = KeyIndex(name); k >= 0 && k < int(keyAction_.size())) keyAction_[std::size_t(k)] = a;
    for (const std::string& name : bindings.pad[std::size_t(a)])
      if (const int b = PadButtonIndex(name); b >= 0 && b < kButtons) buttonAction_[std::size_t(b)] = a;
  }
  keysHeld_.reset();
  for (Pad& p : pads_) p.held = 0;
}

int ControlMapper::Press(int action) {
  if (action == kNone) return 0;
  const ControlActionInfo& info = ActionInfo(ControlAction(action));
  if (action >= kAimFirst) {
    // A fresh press of an aim direction starts slow again.
    std::uint32_t& since = aimHeldSince_[std::size_t(action - kAimFirst)];
    if (!Held(action)) since = 0;
  }
  return info.virtualKey;
}

int ControlMapper::KeyDown(std::string_view keyName, int unboundCode) {
  padInUse_ = false;
  const int k = KeyIndex(keyName);
  const int action = k >= 0 && k < int(keyAction_.size()) ? keyAction_[std::size_t(k)] : kNone;
  if (action == kNone) {
    // The game's own keys do only what the bindings say.
    for (int a = 0; a < kControlActionCount; ++a)
      if (unboundCode != 0 && ActionInfo(ControlAction(a)).virtualKey == unboundCode) return 0;
    return unboundCode;
  }
  const int code = Press(action);
  keysHeld_.set(std::size_t(k));
  return code;
}

void ControlMapper::KeyUp(std::string_view keyName) {
  const int k = KeyIndex(keyName);
  if (k >= 0 && k < int(keysHeld_.size())) keysHeld_.reset(std::size_t(k));
}

void ControlMapper::ReleaseKeys() { keysHeld_.reset(); }

ControlMapper::Pad* ControlMapper::PadById(int pad, bool make) {
  for (Pad& p : pads_)
    if (p.id == pad) return &p;
  if (!make) return nullptr;
  for (Pad& p : pads_)
    if (p.id < 0) {
      p = Pad{};
      p.id = pad;
      return &p;
    }
  return nullptr;  // more controllers than anyone plays with: the extra ones are ignored
}

int ControlMapper::PadButton(int pad, std::string_view button, bool down) {
  const int b = PadButtonIndex(button);
  Pad* p = PadById(pad, down);
  if (b < 0 || b >= kButtons || !p) return 0;
  const std::uint32_t bit = std::uint32_t(1) << b;
  if (!down) {
    p->held &= ~bit;
    return 0;
  }
  padInUse_ = true;
  if (p->held & bit) return 0;  // controllers do not repeat: a held button is one command
  const int action = buttonAction_[std::size_t(b)];
  const int code = Press(action);
  p->held |= bit;
  return code;
}

int ControlMapper::PadAxis(int pad, std::string_view axis, int value) {
  if (axis == "lefttrigger" || axis == "righttrigger") {
    const Pad* p = PadById(pad, false);
    const int b = PadButtonIndex(axis);
    const bool held = p && (p->held & (std::uint32_t(1) << b));
    if (!held && value >= kTriggerDown) return PadButton(pad, axis, true);
    if (held && value < kTriggerUp) PadButton(pad, axis, false);
    return 0;
  }
  const int i = StickIndex(axis);
  Pad* p = PadById(pad, std::abs(value) > 0);
  if (i == kNone || !p) return 0;
  p->stick[std::size_t(i)] = value;
  if (std::abs(StickAxis(value)) > kStickDeadZone) padInUse_ = true;
  return 0;
}

void ControlMapper::PadRemoved(int pad) {
  if (Pad* p = PadById(pad, false)) *p = Pad{};
}

bool ControlMapper::Held(int action) const {
  for (std::size_t k = 0; k < keyAction_.size(); ++k)
    if (keysHeld_.test(k) && keyAction_[k] == action) return true;
  for (const Pad& p : pads_) {
    if (p.id < 0 || p.held == 0) continue;
    for (int b = 0; b < kButtons; ++b)
      if ((p.held & (std::uint32_t(1) << b)) && buttonAction_[std::size_t(b)] == action) return true;
  }
  return false;
}

bool ControlMapper::TurnHeld(int n) const { return Held(n == 0 ? kTurnLeft : kTurnRight); }

void ControlMapper::PointerMoved(int x, int y) {
  aimX_ = x;
  aimY_ = y;
  padInUse_ = false;
}

bool ControlMapper::Aim(std::uint32_t nowMs, int& x, int& y) {
  double vx = 0, vy = 0;
  for (const Pad& p : pads_) {
    if (p.id < 0) continue;
    StickVelocity(p.stick[0], p.stick[1], kLeftStickSpeed, vx, vy);
    StickVelocity(p.stick[2], p.stick[3], kRightStickSpeed, vx, vy);
  }
  // Time an aim direction has been held, for its speed.
  const std::uint32_t step = aimClock_ ? std::min(nowMs - lastAim_, kLongestStepMs) : kFirstStepMs;
  const bool wasMoving = aimClock_;
  static constexpr double kDirX[4] = {0, 0, -1, 1}, kDirY[4] = {-1, 1, 0, 0};
  for (int d = 0; d < 4; ++d) {
    if (!Held(kAimFirst + d)) continue;
    std::uint32_t& since = aimHeldSince_[std::size_t(d)];
    since += step;
    const double speed = std::min(kAimKeyTopSpeed, kAimKeyStartSpeed + kAimKeyGain * since / 1000.0);
    vx += kDirX[d] * speed;
    vy += kDirY[d] * speed;
  }
  aimClock_ = vx != 0 || vy != 0;
  lastAim_ = nowMs;
  if (!aimClock_) return false;
  const double seconds = (wasMoving ? step : kFirstStepMs) / 1000.0;
  const int oldX = int(std::lround(aimX_)), oldY = int(std::lround(aimY_));
  aimX_ += vx * seconds;
  aimY_ += vy * seconds;
  const double dx = aimX_ - kCentre, dy = aimY_ - kCentre, r = std::hypot(dx, dy);
  if (r > kAimRadius) {
    aimX_ = kCentre + dx / r * kAimRadius;
    aimY_ = kCentre + dy / r * kAimRadius;
  }
  x = int(std::lround(aimX_));
  y = int(std::lround(aimY_));
  return x != oldX || y != oldY;
}

}  // namespace nurariko
