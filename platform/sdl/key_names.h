// SDL key symbols by the names the settings file gives keys.
#pragma once

#include <cstdint>

namespace nurariko {

// The bindable key's name for an SDL keycode ("Shift" for either Shift,
// "LeftArrow", "KP8", "A" whichever case SDL reports), or "" for another key.
const char* BindableKeyName(std::int32_t key);

}  // namespace nurariko
