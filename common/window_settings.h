// The game window's size and state, kept in the settings file's [Window]
// section from one run to the next.
#pragma once

namespace nurariko {

class ProfileFile;

struct WindowPlacement {
  int width = 0, height = 0;  // the window's size out of full screen; 0 when unknown
  bool fullscreen = true;
  bool maximized = false;

  bool operator==(const WindowPlacement&) const = default;
};

inline constexpr const char* kWindowSection = "Window";
// Sizes outside this range are not taken (a hand-edited or damaged value).
inline constexpr int kSmallestWindow = 320, kLargestWindow = 16384;

// What was stored; what is missing or out of range keeps the default above.
WindowPlacement ReadWindowPlacement(const ProfileFile& file);
// Throws as ProfileFile::WriteString does.
void WriteWindowPlacement(ProfileFile& file, const WindowPlacement& placement);

}  // namespace nurariko
