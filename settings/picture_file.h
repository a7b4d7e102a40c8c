// Pictures the settings window shows, read the bounded way.
#pragma once

#include <QPixmap>
#include <string>

namespace nurariko {

// The picture in the file, or an empty pixmap when the file is no regular
// file, is too big or holds no picture Qt can read. Never waits on a FIFO.
QPixmap ReadPictureFile(const std::string& path);

}  // namespace nurariko
