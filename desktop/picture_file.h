// Pictures the Qt programs show, read the bounded way.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <string>

namespace nurariko {

// The picture in the file, or an empty pixmap when the file is no regular
// file, is too big or holds no picture Qt can read. Never waits on a FIFO.
QPixmap ReadPictureFile(const std::string& path);

// A program's window icon: the desktop theme's icon named after its command
// first, the pictures that come with the program when the theme has none.
QIcon ProgramIcon(const std::string& appDir, const std::string& command);

}  // namespace nurariko
