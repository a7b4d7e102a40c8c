// Which keys and which game-controller buttons give each of the game's
// commands: the defaults, the player's choice stored in the settings file's
// [Controls] section, and the rule that no key or button does two things.
// Keys and buttons are named as the settings file stores them; buttons by the
// names game controllers use on Linux ("a", "start", "leftshoulder", ...).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace nurariko {

class ProfileFile;

enum class ControlAction : int {
  Start,  // Shift: start / next question
  Pause,  // Ctrl
  Quit,   // Esc
  Yes,    // Y
  No,     // N
  Music,  // Z
  Fire,   // Space
  TurnLeft,
  TurnRight,
  AimUp,
  AimDown,
  AimLeft,
  AimRight,
};
inline constexpr int kControlActionCount = 13;

// The fields read in the order of the table's rows; the padding costs 8 bytes
// in each of 13 rows.
struct ControlActionInfo {  // NOLINT(clang-analyzer-optin.performance.Padding)
  ControlAction action;
  const char* iniKey;               // the key's own name; its pad buttons are under iniKey + "Pad"
  const char* label;                // as the settings program shows it
  int virtualKey;                   // the key code the game receives, 0 for a held action
  std::array<const char*, 2> keys;  // defaults, nullptr for none
  std::array<const char*, 2> pad;
};
const ControlActionInfo& ActionInfo(ControlAction action);

// Keys that can be given a command: name (as stored), label, the game's key code.
struct BindableKey {
  const char* name;
  const char* label;
  int virtualKey;
};
std::span<const BindableKey> BindableKeys();
// Index into BindableKeys(), -1 for a name that is none of them (exact case).
int KeyIndex(std::string_view name);

struct PadButtonInfo {
  const char* name;
  const char* label;
  const char* shortLabel;  // as printed on a key cap of the game's controls panel
};
// The controller's buttons, the two triggers counted as buttons.
std::span<const PadButtonInfo> PadButtons();
int PadButtonIndex(std::string_view name);

inline constexpr int kBindingSlots = 2;

// Names of keys and buttons by action; an empty name is an unused slot.
struct ControlBindings {
  std::array<std::array<std::string, kBindingSlots>, kControlActionCount> keys;
  std::array<std::array<std::string, kBindingSlots>, kControlActionCount> pad;

  bool operator==(const ControlBindings&) const = default;
};

ControlBindings DefaultBindings();

// A message saying which key or button two commands share, empty when none does.
std::string FindConflict(const ControlBindings& bindings);

inline constexpr const char* kControlsSection = "Controls";

// The stored bindings. A missing or unreadable value keeps the default; a
// value naming what another command also has is refused and both commands
// keep their defaults, so what the game reads never does two things at once.
ControlBindings ReadBindings(const ProfileFile& file);
// One value for each action's keys and one for its buttons, as ReadBindings reads them.
void WriteBindings(ProfileFile& file, const ControlBindings& bindings);

// "LeftArrow,A" as stored; empty names are left out.
std::string FormatBindingList(const std::array<std::string, kBindingSlots>& names);

}  // namespace nurariko
