// NurarikoSettei: the settings window of the game, and nothing else.
#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>

#include "common/files.h"
#include "common/program_icon.h"
#include "settings/qt_settei_dialogs.h"
#include "settings/qt_translations.h"
#include "settings/settei_form.h"

namespace {

// The desktop theme's icon first; the pictures that come with the program
// when the theme has none.
QIcon ProgramIcon(const std::string& appDir) {
  QIcon shipped;
  for (const std::string& path : nurariko::ProgramIconFiles(appDir, "nurariko-settei")) {
    QPixmap picture;
    if (const auto bytes = nurariko::ReadFileBounded(path, nurariko::kIconFileCap))
      if (picture.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), uint(bytes->size()), "PNG"))
        shipped.addPixmap(picture);
  }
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
  nurariko::SetteiForm form({appDir, nurariko::UserDataDir(appDir)}, dialogs);
  if (const QScreen* screen = app.primaryScreen())
    form.move(screen->availableGeometry().center() - form.rect().center());
  form.show();
  return app.exec();
}
