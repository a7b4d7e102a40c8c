#include "settings/picture_file.h"

#include "common/files.h"

namespace nurariko {

namespace {

// Far above the credit picture and the icons (a few kilobytes each).
constexpr std::size_t kPictureFileCap = std::size_t(8) << 20;

}  // namespace

QPixmap ReadPictureFile(const std::string& path) {
  QPixmap picture;
  if (const auto bytes = ReadFileBounded(path, kPictureFileCap))
    picture.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), uint(bytes->size()));
  return picture;
}

}  // namespace nurariko
