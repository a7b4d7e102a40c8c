// NurarikoStudy: the study book of the game, the idioms the player missed and
// the player's own idioms.
#include <QApplication>
#include <QIcon>
#include <QScreen>

#include "common/files.h"
#include "study/qt_study_dialogs.h"
#include "study/study_window.h"

namespace {

QIcon ProgramIcon(const std::string& appDir) {
  QIcon icon;
  for (const char* size : {"48", "64", "128", "256"}) {
    const std::string path = appDir + "data/icons/nurariko-study-" + size + ".png";
    if (nurariko::FileExists(path)) icon.addFile(QString::fromStdString(path));
  }
  return icon;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // The window class the desktop entry names (StartupWMClass).
  QApplication::setApplicationName(QStringLiteral("NurarikoStudy"));
  const std::string appDir = nurariko::AppDir();
  app.setWindowIcon(ProgramIcon(appDir));
  nurariko::QtStudyDialogs dialogs;
  nurariko::StudyWindow window(nurariko::UserDataDir(appDir), dialogs);
  if (const QScreen* screen = app.primaryScreen())
    window.move(screen->availableGeometry().center() - window.rect().center());
  window.show();
  return app.exec();
}
