// NurarikoStudy: the study book of the game, the idioms the player missed and
// the player's own idioms.
#include <QApplication>
#include <QTabWidget>

#include "common/files.h"
#include "common/sibling_program.h"
#include "desktop/japanese_face.h"
#include "desktop/picture_file.h"
#include "desktop/qt_translations.h"
#include "desktop/window_fit.h"
#include "study/qt_study_dialogs.h"
#include "study/nigate_tab.h"
#include "study/questions_tab.h"
#include "study/study_window.h"

namespace {

// The game beside the study book (a build or portable folder, the installed
// commands' folder), else the installed command wherever PATH finds it.
QString GameProgram(const std::string& appDir) {
  auto game = nurariko::ProgramBeside(appDir, {"Nurariko", "nurariko"});
  if (!game) game = nurariko::ProgramOnPath("nurariko");
  return game ? QString::fromStdString(*game) : QString();
}

}  // namespace

int main(int argc, char* argv[]) {
  // The X11 window class and the Wayland application id: desktops match the
  // window to its menu entry by them, whatever the program file is called.
  QApplication::setApplicationName(QStringLiteral("NurarikoStudy"));
  QApplication::setDesktopFileName(QStringLiteral("nurariko-study"));
  QApplication app(argc, argv);
  nurariko::InstallQtTranslations(app);
  nurariko::PreferProportionalJapaneseFace();
  const std::string appDir = nurariko::AppDir();
  app.setWindowIcon(nurariko::ProgramIcon(appDir, "nurariko-study"));
  nurariko::QtStudyDialogs dialogs;
  nurariko::StudyWindow window(nurariko::UserDataDir(appDir), dialogs);
  nurariko::FitToScreen(window);
  window.nigate->gameProgram = GameProgram(appDir);
  // --editor: opened from the settings program's 四文字言葉の追加.
  if (QApplication::arguments().contains(QStringLiteral("--editor"))) window.tabs->setCurrentWidget(window.questions);
  window.show();
  return app.exec();
}
