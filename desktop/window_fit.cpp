#include "desktop/window_fit.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace nurariko {
namespace {

// The window manager's frame is unknown until the window is shown: room for
// a title bar and the borders of common desktops.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 48;

}  // namespace

void FitToScreen(QWidget& window) {
  const QScreen* screen = window.screen();
  if (!screen) return;
  // In the window's own pixels: with QT_SCALE_FACTOR=2 a 1280x1024 screen
  // offers 640x512 of them.
  const QRect available = screen->availableGeometry();
  const QSize room(std::max(available.width() - kFrameWidth, 1),
                   std::max(available.height() - kFrameHeight, 1));
  window.resize(window.size().boundedTo(room));
  const int spareX = std::max(room.width() - window.width(), 0);
  const int spareY = std::max(room.height() - window.height(), 0);
  // move() places the frame's top-left corner.
  window.move(available.topLeft() + QPoint(spareX / 2, spareY / 2));
}

}  // namespace nurariko
