#include "desktop/picture_file.h"

#include <sys/stat.h>

#include <QBuffer>
#include <QImage>
#include <QTest>
#include <filesystem>

#include "common/files.h"
#include "tests/common/temp_folder.h"
#include "tests/settings/test_registry.h"

namespace {

// The window's pictures come from the data folder; one that is no picture
// file leaves the place empty and never makes the window wait.
class PictureFileTest : public QObject {
  Q_OBJECT

 private slots:
  void readsOnlyRegularPictureFiles() {
    nurariko::testing::TempFolder dir;
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    image.save(&buffer, "PNG");
    const std::string picture = dir.Write("a.png", png.toStdString());
    QCOMPARE(nurariko::ReadPictureFile(picture).size(), QSize(3, 2));

    QCOMPARE(::mkfifo((dir / "fifo.bmp").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir / "zero.bmp");
    const std::string sparse = dir.Write("sparse.bmp", "BM");
    std::filesystem::resize_file(sparse, std::uintmax_t(1) << 30);
    for (const char* name : {"fifo.bmp", "zero.bmp", "sparse.bmp", "none.bmp"})
      QVERIFY2(nurariko::ReadPictureFile(dir / name).isNull(), name);
  }
};

NURARIKO_SETTINGS_TEST(PictureFileTest);

}  // namespace

#include "picture_file_test.moc"
