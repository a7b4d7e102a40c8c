// SDL key symbols to the Windows virtual-key codes the game compares with.
#pragma once

#include <cstdint>

namespace nurariko {

// The virtual-key code of an SDL keycode (SDL_Keycode values), or 0 for a key
// the game has no use for: Esc 27, either Shift 16, either Ctrl 17, Space 32,
// Tab 9, Page Up 33, Page Down 34, left 37 and right 39 arrows, digits 48-57,
// letters A-Z 65-90 whichever case SDL reports.
int VirtualKeyFromSdl(std::int32_t key);

// Alt+Enter and F11 switch between full screen and window; the platform keeps
// them to itself.
bool IsDisplayModeToggle(std::int32_t key, std::uint16_t modifiers);

}  // namespace nurariko
