// NurarikoSettei: the settings window of the game, and nothing else.
#include <QApplication>
#include <QScreen>

#include "common/files.h"
#include "settings/qt_settei_dialogs.h"
#include "settings/settei_form.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const std::string appDir = nurariko::AppDir();
  nurariko::QtSetteiDialogs dialogs;
  nurariko::SetteiForm form({appDir, nurariko::UserDataDir(appDir)}, dialogs);
  if (const QScreen* screen = app.primaryScreen())
    form.move(screen->availableGeometry().center() - form.rect().center());
  form.show();
  return app.exec();
}
