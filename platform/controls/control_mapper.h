// Keys, game-controller buttons and sticks as the game's commands: the
// key codes it already reads, the held turning buttons it polls, and pointer
// moves for aiming. Both platforms feed it, so a test's virtual pad goes the
// same way as a real one. No SDL here: buttons and axes come by the names
// game controllers use on Linux ("a", "leftshoulder", "leftx", ...).
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string_view>

#include "common/control_bindings.h"

namespace nurariko {

class ControlMapper {
 public:
  ControlMapper() { SetBindings(DefaultBindings()); }
  void SetBindings(const ControlBindings& bindings);

  // A key went down (auto-repeat included): the key code the game gets, 0
  // for none. `unboundCode` is what the key sends when no command has it;
  // a key of the game's that was given away sends nothing.
  int KeyDown(std::string_view keyName, int unboundCode);
  void KeyUp(std::string_view keyName);
  void ReleaseKeys();  // the window lost the keyboard

  // The same for a controller's buttons; `pad` tells controllers apart.
  int PadButton(int pad, std::string_view button, bool down);
  // Sticks and triggers, -32768..32767 (triggers 0..32767). A trigger
  // pressed far enough is a button, and returns its key code as above.
  int PadAxis(int pad, std::string_view axis, int value);
  void PadRemoved(int pad);

  // Held turning (0 counter-clockwise, as the left mouse button; 1 clockwise).
  bool TurnHeld(int n) const;

  // The mouse moved here (picture pixels): aiming goes on from there, and
  // the keyboard panel is shown again.
  void PointerMoved(int x, int y);
  // Moves the aim point by the sticks and the held aim keys for the time
  // since the last call; true, with the new point, when it moved.
  bool Aim(std::uint32_t nowMs, int& x, int& y);

  // The last command came from a controller.
  bool PadInUse() const { return padInUse_; }

 private:
  static constexpr int kPads = 8;
  static constexpr int kButtons = 32;
  struct Pad {
    int id = -1;
    std::uint32_t held = 0;      // bit per PadButtons() index
    std::array<int, 4> stick{};  // leftx, lefty, rightx, righty
  };
  Pad* PadById(int pad, bool make);
  bool Held(int action) const;
  int Press(int action);

  std::array<int, 64> keyAction_{};
  std::array<int, kButtons> buttonAction_{};
  std::bitset<64> keysHeld_;
  std::array<Pad, kPads> pads_{};
  double aimX_ = 240, aimY_ = 240;
  std::uint32_t lastAim_ = 0;
  bool aimClock_ = false;
  std::array<std::uint32_t, 4> aimHeldSince_{};  // per aim direction, when it was first held
  bool padInUse_ = false;
};

}  // namespace nurariko
