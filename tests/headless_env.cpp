// Every test program runs without a display or sound device, also when it is
// started by hand; values already set in the environment win.
#include <cstdlib>

namespace {

const bool kHeadless = [] {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::setenv("SDL_RENDER_DRIVER", "software", 0);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  return true;
}();

}  // namespace
