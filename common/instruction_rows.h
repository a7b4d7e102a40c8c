// The rows of the game's 操作方法 panel, for the keyboard and mouse or for a
// game controller, as the bindings in use name their keys and buttons; and
// where each row goes on the panel. The asset generator draws the panels of
// the default bindings from these; the game draws the rows again when the
// player moved a command to another key or button.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/control_bindings.h"

namespace nurariko {

struct InstructionRow {
  std::string key;
  std::string action;
  bool ownLine = false;  // the action goes on a line of its own under a long key name
  std::string key2;      // a second, short pair on the same line (empty: none)
  std::string action2;

  bool operator==(const InstructionRow&) const = default;
};

std::vector<InstructionRow> InstructionRows(const ControlBindings& bindings, bool pad);

// The panel's layout, in pixels.
namespace instruction_panel {
inline constexpr int kWidth = 160;
inline constexpr int kRow = 17;       // one line
inline constexpr int kFirstRow = 28;  // the top of the first line, under the title
inline constexpr int kCapLeft = 7;    // the key caps' left edge
inline constexpr int kCapHeight = 14;
inline constexpr int kCapPadding = 8;  // a cap is this much wider than its label
inline constexpr int kActionColumn = 56;
inline constexpr int kOwnLineAction = 28;
inline constexpr int kSecondPair = 82;
inline constexpr int kKeyPixels = 10, kActionPixels = 11;  // type sizes
// The panel's colours (0xAARRGGBB): its ground, the key caps, their edge
// and lettering, and the actions' lettering.
inline constexpr std::uint32_t kGround = 0xFF0E1E3E, kCap = 0xFFE6EEFA, kCapEdge = 0xFF7896C8;
inline constexpr std::uint32_t kCapInk = 0xFF142450, kActionInk = 0xFFF0F6FF;
// The panel's height for this many lines.
constexpr int Height(int lines) { return 26 + lines * kRow + 6; }
}  // namespace instruction_panel

}  // namespace nurariko
