// NurarikoStudy: the study book of the game, the idioms the player missed and
// the player's own idioms.
#include <QApplication>
#include <QScreen>

#include "common/files.h"
#include "common/usage.h"
#include "settings/picture_file.h"
#include "settings/qt_translations.h"
#include "settings/qt_usage.h"
#include "study/qt_study_dialogs.h"
#include "study/study_window.h"

int main(int argc, char* argv[]) {
  // Answered before QApplication, which would need a display.
  if (nurariko::HelpAsked(argc, argv)) {
    nurariko::PrintUsage(argv[0], nurariko::kQtProgramSynopsis, nurariko::kQtProgramOptions);
    return 0;
  }
  // The X11 window class and the Wayland application id: desktops match the
  // window to its menu entry by them, whatever the program file is called.
  QApplication::setApplicationName(QStringLiteral("NurarikoStudy"));
  QApplication::setDesktopFileName(QStringLiteral("nurariko-study"));
  QApplication app(argc, argv);
  nurariko::InstallQtTranslations(app);
  const std::string appDir = nurariko::AppDir();
  app.setWindowIcon(nurariko::ProgramIcon(appDir, "nurariko-study"));
  nurariko::QtStudyDialogs dialogs;
  nurariko::StudyWindow window(nurariko::UserDataDir(appDir), dialogs);
  if (const QScreen* screen = app.primaryScreen())
    window.move(screen->availableGeometry().center() - window.rect().center());
  window.show();
  return app.exec();
}
