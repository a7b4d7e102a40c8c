// What both Qt programs do as they start, so that they look and name
// themselves alike on the desktop.
#pragma once

#include <QApplication>
#include <string>

namespace nurariko {

// Before the QApplication exists: the X11 window class and the Wayland
// application id, by which desktops match a window to its menu entry,
// whatever the program file is called.
void NameQtProgram(const char* applicationName, const char* desktopFileName);

// Once it exists: Qt's own texts in Japanese, the proportional Japanese face,
// bold text that stays bold at any scale and the window icon of `command` from the program's data folder.
void DressQtProgram(QApplication& app, const std::string& appDir, const std::string& command);

}  // namespace nurariko
