/*
 * Runs the shared start-up steps in two stages, one on either side of the QApplication's
 * construction.
 */
#include "desktop/qt_program.h"

#include "desktop/device_pixel_bold.h"
#include "desktop/japanese_face.h"
#include "desktop/picture_file.h"
#include "desktop/qt_translations.h"

namespace nurariko {

// Both setters are static, so they need no application object.
void NameQtProgram(const char* applicationName, const char* desktopFileName) {
  QApplication::setApplicationName(QString::fromUtf8(applicationName));
  QApplication::setDesktopFileName(QString::fromUtf8(desktopFileName));
}

void DressQtProgram(QApplication& app, const std::string& appDir, const std::string& command) {
  // Without a catalogue for the locale this returns null and start-up goes on.
  InstallQtTranslations(app);
  PreferProportionalJapaneseFace();
  KeepBoldAtEveryScale();
  app.setWindowIcon(ProgramIcon(appDir, command));
}

}  // namespace nurariko
