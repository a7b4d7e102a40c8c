#include "settings/link_label.h"

#include <QEvent>
#include <QMouseEvent>

namespace nurariko {

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) {
  // The text is an address or a path, never markup.
  setTextFormat(Qt::PlainText);
  setMouseTracking(true);
  setCursor(Qt::PointingHandCursor);
}

void LinkLabel::SetAddress(const QString& address) {
  address_ = address;
  setToolTip(address);
  ShowFitted();
}

// The hover style changes the font, and with it the room the text takes.
void LinkLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) ShowFitted();
}

void LinkLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  ShowFitted();
}

void LinkLabel::ShowFitted() {
  setText(fontMetrics().elidedText(address_, Qt::ElideRight, contentsRect().width()));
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
