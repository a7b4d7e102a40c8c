/*
 * Turns the window's size and state into four integers of the settings file and back, checking
 * sizes only on reading.
 */
#include "common/window_settings.h"

#include "common/profile_file.h"

namespace nurariko {
namespace {

// A missing key and a value outside the range both give 0, so 319 reads as unknown.
int Size(const ProfileFile& file, const char* key) {
  const int v = file.ReadInteger(kWindowSection, key, 0);
  return v >= kSmallestWindow && v <= kLargestWindow ? v : 0;
}

}  // namespace

WindowPlacement ReadWindowPlacement(const ProfileFile& file) {
  WindowPlacement p;
  p.width = Size(file, "Width");
  p.height = Size(file, "Height");
  // A size counts only as a pair: 800 by 100 becomes 0 by 0.
  if (p.width == 0 || p.height == 0) p.width = p.height = 0;
  p.fullscreen = file.ReadInteger(kWindowSection, "FullScreen", 1) != 0;
  p.maximized = file.ReadInteger(kWindowSection, "Maximized", 0) != 0;
  return p;
}

void WriteWindowPlacement(ProfileFile& file, const WindowPlacement& p) {
  file.WriteInteger(kWindowSection, "Width", p.width);
  file.WriteInteger(kWindowSection, "Height", p.height);
  file.WriteInteger(kWindowSection, "FullScreen", p.fullscreen ? 1 : 0);
  file.WriteInteger(kWindowSection, "Maximized", p.maximized ? 1 : 0);
}

}  // namespace nurariko
