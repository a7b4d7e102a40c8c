#include "desktop/device_pixel_bold.h"

#include <QApplication>
#include <QPainter>
#include <QTransform>
#include <cmath>

namespace nurariko {
namespace {

// The scale of a painter that only scales, alike in both directions and
// above 1; 0 for any other painter, which draws as it always has.
qreal UniformUpscale(const QPainter& painter) {
  const QTransform device = painter.deviceTransform();
  if (device.type() > QTransform::TxScale) return 0;
  const qreal scale = device.m11();
  return scale > 1 && qFuzzyCompare(scale, device.m22()) ? scale : 0;
}

}  // namespace

void DevicePixelBoldStyle::drawItemText(QPainter* painter, const QRect& rect, int flags,
                                        const QPalette& palette, bool enabled, const QString& text,
                                        QPalette::ColorRole textRole) const {
  const qreal scale = painter->font().bold() ? UniformUpscale(*painter) : 0;
  if (scale == 0) {
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
    return;
  }
  QFont font = painter->font();
  if (font.pixelSize() > 0)
    font.setPixelSize(int(std::lround(font.pixelSize() * scale)));
  else
    font.setPointSizeF(font.pointSizeF() * scale);
  const QRect devicePixels =
      QRectF(QPointF(rect.topLeft()) * scale, QSizeF(rect.size()) * scale).toAlignedRect();
  painter->save();
  painter->scale(1 / scale, 1 / scale);
  painter->setFont(font);
  QProxyStyle::drawItemText(painter, devicePixels, flags, palette, enabled, text, textRole);
  painter->restore();
}

void KeepBoldAtEveryScale() {
  QApplication::setStyle(new DevicePixelBoldStyle(QApplication::style()->name()));
  // The application owns the style from here on, which the analyser cannot see.
  // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks)
}

}  // namespace nurariko
