/*
 * Checks that a window's size and its two flags survive the trip through the settings file, and
 * that unusable values fall back to the defaults. Hand-written files test the reader alone; then
 * one file is written and read twice over.
 */
#include "common/window_settings.h"

#include <gtest/gtest.h>

#include "common/profile_file.h"
#include "tests/common/temp_folder.h"

namespace nurariko {
namespace {

TEST(WindowSettingsTest, TheWindowIsReadBackAsWrittenAndNonsenseKeepsTheDefaults) {
  struct Case {
    const char* file;
    WindowPlacement expected;
  };
  // An empty file shows the defaults: size 0 by 0, full screen, not maximized.
  const Case cases[] = {
      {"", {0, 0, true, false}},
      {"[Window]\nWidth=1000\nHeight=700\nFullScreen=0\nMaximized=1\n", {1000, 700, false, true}},
      {"[Window]\nWidth=100\nHeight=700\n", {0, 0, true, false}},       // too small: both dropped
      {"[Window]\nWidth=99999\nHeight=700\n", {0, 0, true, false}},     // too large
      {"[Window]\nWidth=1000\nFullScreen=abc\n", {0, 0, true, false}},  // no height
  };
  for (const Case& c : cases) {
    testing::TempFolder dir;
    EXPECT_EQ(ReadWindowPlacement(ProfileFile(dir.Write("settei.ini", c.file))), c.expected) << c.file;
  }
  testing::TempFolder dir;
  ProfileFile file(dir.Write("settei.ini", "[Font]\nName=x\n"));
  // The second placement overwrites the first in the same file, so 1280 by 800 must not linger
  // when the size goes back to 0 by 0.
  for (const WindowPlacement& p :
       {WindowPlacement{1280, 800, false, false}, WindowPlacement{0, 0, true, true}}) {
    WriteWindowPlacement(file, p);
    EXPECT_EQ(ReadWindowPlacement(file), p);
  }
  EXPECT_EQ(file.ReadString("Font", "Name", ""), "x");
}

}  // namespace
}  // namespace nurariko
