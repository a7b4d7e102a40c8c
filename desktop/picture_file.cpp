/*
 * Reads pictures through a size-capped file read and gathers a program's picture files into one
 * icon.
 */
#include "desktop/picture_file.h"

#include "common/files.h"
#include "common/program_icon.h"

namespace nurariko {

namespace {

// Far above the credit picture and the icons (a few kilobytes each).
constexpr std::size_t kPictureFileCap = std::size_t(8) << 20;

}  // namespace

QPixmap ReadPictureFile(const std::string& path) {
  QPixmap picture;
  // A failed read or decode leaves the pixmap null, which ProgramIcon skips.
  if (const auto bytes = ReadFileBounded(path, kPictureFileCap))
    picture.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), uint(bytes->size()));
  return picture;
}

QIcon ProgramIcon(const std::string& appDir, const std::string& command) {
  QIcon shipped;
  for (const std::string& path : ProgramIconFiles(appDir, command))
    if (const QPixmap picture = ReadPictureFile(path); !picture.isNull()) shipped.addPixmap(picture);
  // The shipped pictures are only the fallback; with none readable and no theme icon the result is
  // empty.
  return QIcon::fromTheme(QString::fromStdString(command), shipped);
}

}  // namespace nurariko
