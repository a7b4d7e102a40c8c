// NurarikoSettei: the settings window of the game, and nothing else.
#include <QApplication>
#include <QIcon>
#include <QScreen>

#include "common/files.h"
#include "common/temporary_files.h"
#include "settings/picture_file.h"
#include "settings/qt_settei_dialogs.h"
#include "settings/settei_form.h"

namespace {

QIcon ProgramIcon(const std::string& appDir) {
  QIcon icon;
  for (const char* size : {"48", "64", "128", "256"}) {
    const std::string path = appDir + "data/icons/nurariko-settei-" + size + ".png";
    if (const QPixmap picture = nurariko::ReadPictureFile(path); !picture.isNull()) icon.addPixmap(picture);
  }
  return icon;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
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
