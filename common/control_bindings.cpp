/*
 * Keeps three fixed tables (commands, keys, pad buttons) and turns them into bindings that are
 * read from and written to a ProfileFile. Keys and pad buttons take the same path; only the lookup
 * function and the suffix of the stored key differ. Reading starts from the defaults, lays each
 * acceptable stored value over them and then takes back stored values that clash. The clash search
 * behind that step also supplies the message of FindConflict. Tables are indexed by the number of
 * the ControlAction, so the rows of kActions must stay in the enum's order.
 */
#include "common/control_bindings.h"

#include <algorithm>

#include "common/profile_file.h"
#include "common/split.h"

namespace nurariko {
namespace {

// Columns: action, settings key, label, key code sent, default keys, default buttons.
// A console player's habits: A fires, Start starts, Back leaves, Y and B say
// yes and no, X pauses, the shoulders and triggers turn, the d-pad aims.
constexpr ControlActionInfo kActions[kControlActionCount] = {
    {ControlAction::Start, "Start", "開始・次の問題", 16, {"Shift", nullptr}, {"start", nullptr}},
    {ControlAction::Pause, "Pause", "一時停止", 17, {"Ctrl", nullptr}, {"x", nullptr}},
    {ControlAction::Quit, "Quit", "終了", 27, {"Esc", nullptr}, {"back", nullptr}},
    {ControlAction::Yes, "Yes", "はい", 89, {"Y", nullptr}, {"y", nullptr}},
    {ControlAction::No, "No", "いいえ", 78, {"N", nullptr}, {"b", nullptr}},
    {ControlAction::Music, "Music", "BGMのオン・オフ", 90, {"Z", nullptr}, {"rightstick", nullptr}},
    {ControlAction::Fire, "Fire", "発射", 32, {"Space", nullptr}, {"a", nullptr}},
    {ControlAction::TurnLeft,
     "TurnLeft",
     "サメを左回りに",
     0,
     {"LeftArrow", "A"},
     {"leftshoulder", "lefttrigger"}},
    {ControlAction::TurnRight,
     "TurnRight",
     "サメを右回りに",
     0,
     {"RightArrow", "D"},
     {"rightshoulder", "righttrigger"}},
    {ControlAction::AimUp, "AimUp", "照準を上へ", 0, {"I", "KP8"}, {"dpup", nullptr}},
    {ControlAction::AimDown, "AimDown", "照準を下へ", 0, {"K", "KP2"}, {"dpdown", nullptr}},
    {ControlAction::AimLeft, "AimLeft", "照準を左へ", 0, {"J", "KP4"}, {"dpleft", nullptr}},
    {ControlAction::AimRight, "AimRight", "照準を右へ", 0, {"L", "KP6"}, {"dpright", nullptr}},
};

// Columns: stored name, label, the game's key code. Tab and the display
// switch (F11, Alt+Enter) are the game's own and cannot be given away.
constexpr BindableKey kKeys[] = {
    {"Shift", "Shift", 16},
    {"Ctrl", "Ctrl", 17},
    {"Esc", "Esc", 27},
    {"Space", "スペース", 32},
    {"Enter", "Enter", 13},
    {"Backspace", "BackSpace", 8},
    {"LeftArrow", "←", 37},
    {"UpArrow", "↑", 38},
    {"RightArrow", "→", 39},
    {"DownArrow", "↓", 40},
    {"A", "A", 65},
    {"B", "B", 66},
    {"C", "C", 67},
    {"D", "D", 68},
    {"E", "E", 69},
    {"F", "F", 70},
    {"G", "G", 71},
    {"H", "H", 72},
    {"I", "I", 73},
    {"J", "J", 74},
    {"K", "K", 75},
    {"L", "L", 76},
    {"M", "M", 77},
    {"N", "N", 78},
    {"O", "O", 79},
    {"P", "P", 80},
    {"Q", "Q", 81},
    {"R", "R", 82},
    {"S", "S", 83},
    {"T", "T", 84},
    {"U", "U", 85},
    {"V", "V", 86},
    {"W", "W", 87},
    {"X", "X", 88},
    {"Y", "Y", 89},
    {"Z", "Z", 90},
    {"0", "0", 48},
    {"1", "1", 49},
    {"2", "2", 50},
    {"3", "3", 51},
    {"4", "4", 52},
    {"5", "5", 53},
    {"6", "6", 54},
    {"7", "7", 55},
    {"8", "8", 56},
    {"9", "9", 57},
    {"KP0", "テンキー0", 96},
    {"KP1", "テンキー1", 97},
    {"KP2", "テンキー2", 98},
    {"KP3", "テンキー3", 99},
    {"KP4", "テンキー4", 100},
    {"KP5", "テンキー5", 101},
    {"KP6", "テンキー6", 102},
    {"KP7", "テンキー7", 103},
    {"KP8", "テンキー8", 104},
    {"KP9", "テンキー9", 105},
};

// The guide button belongs to the system (it opens the desktop's overlay).
constexpr PadButtonInfo kPadButtons[] = {
    {"a", "A（下）", "A"},
    {"b", "B（右）", "B"},
    {"x", "X（左）", "X"},
    {"y", "Y（上）", "Y"},
    {"back", "Back / Select", "Back"},
    {"start", "Start", "Start"},
    {"leftstick", "左スティック押し込み", "L3"},
    {"rightstick", "右スティック押し込み", "R3"},
    {"leftshoulder", "LB / L1", "LB"},
    {"rightshoulder", "RB / R1", "RB"},
    {"lefttrigger", "LT / L2", "LT"},
    {"righttrigger", "RT / R2", "RT"},
    {"dpup", "十字キー↑", "十字↑"},
    {"dpdown", "十字キー↓", "十字↓"},
    {"dpleft", "十字キー←", "十字←"},
    {"dpright", "十字キー→", "十字→"},
    {"misc1", "Misc", "Misc"},
    {"paddle1", "背面ボタン1", "P1"},
    {"paddle2", "背面ボタン2", "P2"},
    {"paddle3", "背面ボタン3", "P3"},
    {"paddle4", "背面ボタン4", "P4"},
    {"touchpad", "タッチパッド押し込み", "Touch"},
};

using Slots = std::array<std::string, kBindingSlots>;
using Table = std::array<Slots, kControlActionCount>;

// A nullptr default becomes an empty name, the mark of an unused slot; building a std::string from
// nullptr would be undefined.
Slots Defaults(const std::array<const char*, 2>& names) {
  Slots s;
  for (int i = 0; i < kBindingSlots; ++i)
    s[std::size_t(i)] = names[std::size_t(i)] ? names[std::size_t(i)] : "";
  return s;
}

// The result is a view into the caller's text, so it is valid only as long as that text is.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// At most two known names, none twice; empty for unbound.
std::optional<Slots> ParseList(std::string_view value, int (*index)(std::string_view)) {
  Slots s;
  // A blank value is a valid choice that unbinds the action: it returns two empty slots, while
  // nullopt makes the caller keep the default.
  if (Trimmed(value).empty()) return s;
  const auto pieces = SplitOn(value, ',');
  // Checked before the loop, which writes s[i] and would otherwise run past the two slots.
  if (pieces.size() > std::size_t(kBindingSlots)) return std::nullopt;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const std::string_view name = Trimmed(pieces[i]);
    // One unknown name refuses the whole value. A piece that trims to nothing is refused too, as
    // no table has an empty name.
    if (index(name) < 0) return std::nullopt;
    s[i] = std::string(name);
  }
  // With a single name s[1] is still empty and differs from s[0], so one key passes while "A,A" is
  // refused.
  if (s[0] == s[1]) return std::nullopt;
  return s;
}

// Two actions sharing a name. A negative first means no clash; otherwise first is less than
// second.
struct Clash {
  int first = -1, second = -1;
  std::string name;
};

// Compares each action with later ones only, so a pair is met once and a name repeated within one
// action is not reported. If Fire (6) is given "D", which TurnRight (8) has by default, the result
// is {6, 8, "D"}.
Clash FirstClash(const Table& table) {
  for (int a = 0; a < kControlActionCount; ++a)
    for (const std::string& name : table[std::size_t(a)]) {
      // Unused slots are empty in many rows and would otherwise all match each other.
      if (name.empty()) continue;
      for (int b = a + 1; b < kControlActionCount; ++b)
        for (const std::string& other : table[std::size_t(b)])
          if (other == name) return Clash{a, b, name};
    }
  return {};
}

// A clash involving a stored value sends that value back to its default,
// until none is left (the defaults never clash among themselves).
void RefuseClashes(Table& table, std::array<bool, kControlActionCount>& stored, const Table& defaults) {
  // The search starts again after each round because a restored default can clash in turn: Fire
  // stored as "D" goes back to "Space", which a stored "Yes=Space" may hold. Each round clears at
  // least one stored flag or returns, so the loop ends.
  for (Clash c = FirstClash(table); c.first >= 0; c = FirstClash(table)) {
    bool reverted = false;
    // When both values were stored, both go back, so neither wins by its place in the table.
    for (const int a : {c.first, c.second}) {
      if (!stored[std::size_t(a)]) continue;
      table[std::size_t(a)] = defaults[std::size_t(a)];
      stored[std::size_t(a)] = false;
      reverted = true;
    }
    // Neither side came from the file, so another round would find the same clash forever.
    if (!reverted) return;
  }
}

// The table arrives filled with defaults, so an absent or refused value needs no handling. With
// the suffix "Pad" the action Fire is read from "FirePad", with an empty suffix from "Fire".
void ReadTable(const ProfileFile& file, const char* suffix, int (*index)(std::string_view), Table& table,
               const Table& defaults) {
  std::array<bool, kControlActionCount> stored{};
  for (int a = 0; a < kControlActionCount; ++a) {
    const std::string key = std::string(kActions[a].iniKey) + suffix;
    // A missing key and an empty value would both read as "", but the first keeps the default and
    // the second unbinds the action.
    if (!file.KeyExists(kControlsSection, key)) continue;
    if (const auto parsed = ParseList(file.ReadString(kControlsSection, key, ""), index)) {
      table[std::size_t(a)] = *parsed;
      stored[std::size_t(a)] = true;
    }
  }
  // Runs only once all values are in. A stored swap, Yes on "N" and No on "Y", would look like a
  // clash halfway through the loop.
  RefuseClashes(table, stored, defaults);
}

}  // namespace

// The enum value is used directly as the row number, with no search and no range check.
const ControlActionInfo& ActionInfo(ControlAction action) { return kActions[int(action)]; }

std::span<const BindableKey> BindableKeys() { return kKeys; }

int KeyIndex(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kKeys); ++i)
    if (name == kKeys[i].name) return int(i);
  return -1;
}

std::span<const PadButtonInfo> PadButtons() { return kPadButtons; }

int PadButtonIndex(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kPadButtons); ++i)
    if (name == kPadButtons[i].name) return int(i);
  return -1;
}

ControlBindings DefaultBindings() {
  ControlBindings b;
  for (int a = 0; a < kControlActionCount; ++a) {
    b.keys[std::size_t(a)] = Defaults(kActions[a].keys);
    b.pad[std::size_t(a)] = Defaults(kActions[a].pad);
  }
  return b;
}

// Keys are checked before buttons, and only the first clash is reported. Keys and buttons are
// never compared with each other, so the key "A" and the button "a" are unrelated. Names must come
// from the tables, because their index picks the label.
std::string FindConflict(const ControlBindings& bindings) {
  if (const Clash c = FirstClash(bindings.keys); c.first >= 0)
    return "キー「" + std::string(kKeys[KeyIndex(c.name)].label) + "」が「" + kActions[c.first].label +
           "」と「" + kActions[c.second].label + "」の両方に割り当てられています。";
  if (const Clash c = FirstClash(bindings.pad); c.first >= 0)
    return "ボタン「" + std::string(kPadButtons[PadButtonIndex(c.name)].label) + "」が「" +
           kActions[c.first].label + "」と「" + kActions[c.second].label + "」の両方に割り当てられています。";
  return "";
}

ControlBindings ReadBindings(const ProfileFile& file) {
  const ControlBindings defaults = DefaultBindings();
  // A working copy: the untouched defaults are still needed to restore clashing values.
  ControlBindings b = defaults;
  ReadTable(file, "", &KeyIndex, b.keys, defaults.keys);
  ReadTable(file, "Pad", &PadButtonIndex, b.pad, defaults.pad);
  return b;
}

// The comma goes only between two names, so {"", "A"} gives "A" and not ",A", which ParseList
// would refuse. It is read back as {"A", ""}: the name moves to the first slot.
std::string FormatBindingList(const Slots& names) {
  std::string out;
  for (const std::string& name : names) {
    if (name.empty()) continue;
    if (!out.empty()) out += ',';
    out += name;
  }
  return out;
}

void WriteBindings(ProfileFile& file, const ControlBindings& bindings) {
  // Every binding in one replacement of the file: a refused lock or a full
  // disk leaves the old bindings whole, never half of the new ones.
  std::vector<std::string> keys, values;
  keys.reserve(2 * std::size_t(kControlActionCount));
  values.reserve(2 * std::size_t(kControlActionCount));
  for (int a = 0; a < kControlActionCount; ++a) {
    keys.emplace_back(kActions[a].iniKey);
    // An action without keys is written as an empty value, not left out, since ReadTable would
    // take a missing key as the default.
    values.push_back(FormatBindingList(bindings.keys[std::size_t(a)]));
    keys.push_back(std::string(kActions[a].iniKey) + "Pad");
    values.push_back(FormatBindingList(bindings.pad[std::size_t(a)]));
  }
  std::vector<ProfileEntry> entries;
  entries.reserve(keys.size());
  // Both vectors were filled in step, so keys[i] belongs to values[i]. They have stopped growing
  // by now, and their strings stay in place until WriteEntries returns.
  for (std::size_t i = 0; i < keys.size(); ++i) entries.push_back({kControlsSection, keys[i], values[i]});
  file.WriteEntries(entries);
}

}  // namespace nurariko
