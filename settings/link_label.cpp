#include "settings/link_label.h"

#include <QMouseEvent>

namespace nurariko {

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) {
  // The text is an address or a path, never markup.
  setTextFormat(Qt::PlainText);
  setMouseTracking(true);
  setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mouseMoveEvent(QMouseEvent* event) {
  emit mouseMoved();
  QLabel::mouseMoveEvent(event);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

// A click is a press and a release both on the label, as for a button.
void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  if (click) emit clicked();
}

}  // namespace nurariko
