// NurarikoSettei: the settings window of the game, and nothing else.
#include <QApplication>

#include "common/files.h"
#include "common/temporary_files.h"
#include "common/usage.h"
#include "desktop/qt_program.h"
#include "desktop/qt_usage.h"
#include "desktop/window_fit.h"
#include "settings/qt_settei_dialogs.h"
#include "settings/settei_form.h"

int main(int argc, char* argv[]) {
  // Answered before QApplication, which would need a display.
  if (nurariko::HelpAsked(argc, argv)) {
    nurariko::PrintUsage(argv[0], nurariko::kQtProgramSynopsis, nurariko::kQtProgramOptions);
    return 0;
  }
  // The names are set before the QApplication is constructed.
  nurariko::NameQtProgram("NurarikoSettei", "nurariko-settei");
  QApplication app(argc, argv);
  // Found first, because both the program's dressing and the user data directory are worked out
  // from it.
  const std::string appDir = nurariko::AppDir();
  nurariko::DressQtProgram(app, appDir, "nurariko-settei");
  // Declared before the form that is given it, so it is destroyed after the form.
  nurariko::QtSetteiDialogs dialogs;
  const std::string userDataDir = nurariko::UserDataDir(appDir);
  nurariko::RemoveStaleTemporaries(userDataDir);
  nurariko::SetteiForm form({appDir, userDataDir}, dialogs);
  nurariko::FitToScreen(form);
  form.show();
  // Blocks until the event loop ends; its result becomes the exit status.
  return app.exec();
}
