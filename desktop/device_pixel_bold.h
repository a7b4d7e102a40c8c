// Bold captions that stay bold at any display scale.
#pragma once

#include <QProxyStyle>

namespace nurariko {

// The Japanese gothics come without a bold face, so Qt thickens their strokes
// itself; under a scaled painter (QT_SCALE_FACTOR=2) it thickens them by the
// logical size and the strokes come out barely heavier than regular. This
// style draws bold item texts (buttons, labels, group titles, choices) in
// device pixels, where the thickening matches the size actually drawn.
class DevicePixelBoldStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                    const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
};

// Puts the style over the application's current one. Call once the
// QApplication exists, before the first window is made.
void KeepBoldAtEveryScale();

}  // namespace nurariko
