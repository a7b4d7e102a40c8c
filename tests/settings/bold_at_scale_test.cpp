// Bold captions in a gothic without a bold face stay bold on a scaled display.
#include <QImage>
#include <QLabel>
#include <QTest>

#include "desktop/device_pixel_bold.h"
#include "desktop/japanese_face.h"
#include "tests/settings/test_registry.h"

namespace nurariko::testing {
namespace {

// How much of the label is ink, in device pixels.
double Ink(QLabel& label, qreal scale) {
  QImage image((label.size() * scale), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::white);
  label.render(&image);
  double ink = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ink += 255 - qGray(image.pixel(x, y));
  return ink / 255;
}

class BoldAtScaleTest : public QObject {
  Q_OBJECT

 private slots:
  void aBoldLabelAtScaleTwoCarriesTheInkOfTheSameLabelDrawnTwiceAsLarge() {
    const QString family = ProportionalJapaneseFamily();
    if (family.isEmpty()) QSKIP("no Japanese face installed");
    DevicePixelBoldStyle style(QStringLiteral("Fusion"));
    QLabel scaled(QStringLiteral("書体の変更"));
    QLabel large(scaled.text());
    for (auto [label, pixels] : {std::pair{&scaled, 16}, std::pair{&large, 32}}) {
      QFont font(family);
      font.setPixelSize(pixels);
      font.setBold(true);
      label->setFont(font);
      label->setStyle(&style);
      label->resize(12 * pixels, 2 * pixels);
    }
    const double atScale = Ink(scaled, 2), drawnLarge = Ink(large, 1);
    // Thickened by the logical size, the strokes carry a fifth less ink.
    QVERIFY2(std::abs(atScale - drawnLarge) < 0.05 * drawnLarge,
             qPrintable(QStringLiteral("%1 against %2").arg(atScale).arg(drawnLarge)));
  }
};

NURARIKO_SETTINGS_TEST(BoldAtScaleTest);

}  // namespace
}  // namespace nurariko::testing

#include "bold_at_scale_test.moc"
