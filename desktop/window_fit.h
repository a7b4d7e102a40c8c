// Top-level windows that stay on the screen at any scale.
#pragma once

class QWidget;

namespace nurariko {

// Shrinks the window (down to its minimum size) so that it and its frame fit
// the available area of its screen, and centres it there; a window that
// cannot shrink enough keeps its title bar at the area's top-left. Call before
// the window is first shown.
void FitToScreen(QWidget& window);

}  // namespace nurariko
