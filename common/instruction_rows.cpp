/*
 * Turns the bindings into the text rows of the panel. InstructionRows picks the pad list or the
 * keyboard and mouse list; the helpers fetch a command's slots, turn the names in them into labels
 * and join these into one string. Nothing is kept between calls, so a changed binding shows only
 * once the rows are built again.
 */
#include "common/instruction_rows.h"

#include <array>
#include <string_view>

namespace nurariko {
namespace {

using Slots = std::array<std::string, kBindingSlots>;

// The action's value is the index, so the arrays in ControlBindings must follow the order of
// ControlAction.
const Slots& PadOf(const ControlBindings& b, ControlAction a) { return b.pad[std::size_t(a)]; }
const Slots& KeysOf(const ControlBindings& b, ControlAction a) { return b.keys[std::size_t(a)]; }

// A name the button table does not know gives an empty label, which Joined leaves out.
std::string PadLabel(std::string_view name) {
  const int i = PadButtonIndex(name);
  return i < 0 ? std::string() : PadButtons()[std::size_t(i)].shortLabel;
}

std::string KeyLabel(std::string_view name) {
  const int i = KeyIndex(name);
  return i < 0 ? std::string() : BindableKeys()[std::size_t(i)].label;
}

// Every bound name of a command, joined; "－" when it has none, so the
// panel still says the command exists.
template <typename Label>
std::string Joined(const Slots& slots, Label label) {
  std::string out;
  for (const std::string& name : slots) {
    const std::string text = name.empty() ? std::string() : label(name);
    if (text.empty()) continue;
    // Asked of the output, not of the slot number, so an empty first slot leaves no leading
    // separator.
    if (!out.empty()) out += "・";
    out += text;
  }
  return out.empty() ? "－" : out;
}

// "LB/RB・LT/RT": each slot's pair of turning buttons.
std::string TurnPairs(const Slots& left, const Slots& right) {
  std::string out;
  for (std::size_t i = 0; i < left.size(); ++i) {
    // Slot i of one side is paired with slot i of the other. A slot bound on one side only still
    // shows, as in "LB/－"; one empty on both sides is skipped.
    if (left[i].empty() && right[i].empty()) continue;
    if (!out.empty()) out += "・";
    out +=
        (left[i].empty() ? "－" : PadLabel(left[i])) + "/" + (right[i].empty() ? "－" : PadLabel(right[i]));
  }
  return out.empty() ? "－" : out;
}

std::string AimButtons(const ControlBindings& b) {
  constexpr ControlAction kAims[] = {ControlAction::AimUp, ControlAction::AimDown, ControlAction::AimLeft,
                                     ControlAction::AimRight};
  constexpr std::string_view kDpad[] = {"dpup", "dpdown", "dpleft", "dpright"};
  bool dpad = true;
  std::string others;
  for (std::size_t i = 0; i < std::size(kAims); ++i) {
    const Slots& slots = PadOf(b, kAims[i]);
    // The short form needs each direction on its own d-pad button in slot 0 and nothing in slot 1.
    // One difference is enough to list the bound buttons of all four directions instead; with none
    // bound only the stick is named.
    dpad = dpad && slots[0] == kDpad[i] && slots[1].empty();
    for (const std::string& name : slots)
      if (!name.empty()) others += "・" + PadLabel(name);
  }
  // The left stick always aims; the d-pad's four directions read as one.
  return "スティック" + (dpad ? std::string("・十字") : others);
}

}  // namespace

std::vector<InstructionRow> InstructionRows(const ControlBindings& b, bool pad) {
  using A = ControlAction;
  if (pad) {
    const auto pads = [&](A a) { return Joined(PadOf(b, a), PadLabel); };
    return {
        {TurnPairs(PadOf(b, A::TurnLeft), PadOf(b, A::TurnRight)), "サメの向きを変える", true, "", ""},
        {AimButtons(b), "照準", false, "", ""},
        {pads(A::Fire), "発射", false, pads(A::Pause), "一時停止"},
        {pads(A::Start), "開始・次の問題", false, "", ""},
        {pads(A::Quit), "終了", false, pads(A::Music), "BGM"},
        {pads(A::Yes), "はい", false, pads(A::No), "いいえ"},
    };
  }
  const auto keys = [&](A a) { return Joined(KeysOf(b, a), KeyLabel); };
  // The mouse buttons are fixed text; only the keys follow the bindings.
  return {
      {"左ボタン/右ボタン", "サメの向きを変える", true, "", ""},
      {"中ボタン・" + keys(A::Fire), "発射", false, "", ""},
      {keys(A::Start), "開始・次の問題", false, "", ""},
      {keys(A::Pause), "一時停止", false, "", ""},
      {keys(A::Quit), "終了", false, "", ""},
      {keys(A::Music), "BGM", false, "", ""},
  };
}

}  // namespace nurariko
