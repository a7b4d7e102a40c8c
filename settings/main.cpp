// NurarikoSettei: the settings window of the game, and nothing else.
#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>

#include "common/files.h"
#include "common/program_icon.h"
#include "common/temporary_files.h"
#include "settings/picture_file.h"
#include "settings/qt_settei_dialogs.h"
#include "settings/qt_translations.h"
#include "settings/settei_form.h"

namespace {

// The desktop theme's icon first; the pictures that come with the program
// when the theme has none.
QIcon ProgramIcon(const std::string& appDir) {
  QIcon shipped;
  for (const std::string& path : nurariko::ProgramIconFiles(appDir, "nurariko-settei"))
    if (const QPixmap picture = nurariko::ReadPictureFile(path); !picture.isNull()) shipped.addPixmap(picture);
  return QIcon::fromTheme(QStringLiteral("nurariko-settei"), shipped);
}

}  // namespace

int main(int argc, char* argv[]) {
  // The X11 window class and the Wayland application id: desktops match the
  // window to its menu entry by them, whatever the program file is called.
  QApplication::setApplicationName(QStringLiteral("NurarikoSettei"));
  QApplication::setDesktopFileName(QStringLiteral("nurariko-settei"));
  QApplication app(argc, argv);
  nurariko::InstallQtTranslations(app);
  const std::string appDir = nurariko::AppDir();
  app.setWindowIcon(ProgramIcon(appDir));
  nurariko::QtSetteiDialogs dialogs;
  const std::string userDataDir = nurariko::UserDataDir(appDir);
  nurariko::RemoveStaleTemporaries(userDataDir);
  nurariko::SetteiForm form({appDir, userDataDir}, dialogs);
  if (const QScreen* screen = app.primaryScreen())
    form.move(screen->availableGeometry().center() - form.rect().center());
  form.show();
  return app.exec();
}
