// NurarikoSettei: the settings window of the game, and nothing else.
#include <QApplication>
#include <QIcon>
#include <QScreen>

#include "common/files.h"
#include "settings/qt_settei_dialogs.h"
#include "settings/settei_form.h"

namespace {

// The build tree's icons beside the program; an installed program's are in the icon theme.
QIcon ProgramIcon(const std::string& appDir) {
  QIcon icon;
  for (const char* size : {"48", "64", "128", "256"}) {
    const std::string path = appDir + "data/icons/nurariko-settei-" + size + ".png";
    if (nurariko::FileExists(path)) icon.addFile(QString::fromStdString(path));
  }
  return icon.isNull() ? QIcon::fromTheme(QStringLiteral("nurariko-settei")) : icon;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const std::string appDir = nurariko::AppDir();
  app.setWindowIcon(ProgramIcon(appDir));
  nurariko::QtSetteiDialogs dialogs;
  nurariko::SetteiForm form({appDir, nurariko::UserDataDir(appDir)}, dialogs);
  if (const QScreen* screen = app.primaryScreen())
    form.move(screen->availableGeometry().center() - form.rect().center());
  form.show();
  return app.exec();
}
