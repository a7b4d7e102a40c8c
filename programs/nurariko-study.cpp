// NurarikoStudy: the study book of the game, the idioms the player missed and
// the player's own idioms.
#include <QApplication>
#include <QTabWidget>
#include <string>

#include "common/files.h"
#include "common/sibling_program.h"
#include "common/temporary_files.h"
#include "common/usage.h"
#include "desktop/qt_program.h"
#include "desktop/qt_usage.h"
#include "desktop/window_fit.h"
#include "study/nigate_tab.h"
#include "study/qt_study_dialogs.h"
#include "study/questions_tab.h"
#include "study/sheet_command.h"
#include "study/study_window.h"

namespace {

// The game beside the study book (a build or portable folder, the installed
// commands' folder), else the installed command wherever PATH finds it.
QString GameProgram(const std::string& appDir) {
  auto game = nurariko::ProgramBeside(appDir, {"Nurariko", "nurariko"});
  if (!game) game = nurariko::ProgramOnPath("nurariko");
  return game ? QString::fromStdString(*game) : QString();
}

constexpr const char* kStudySynopsis = "[Qtのオプション] [--editor] [-h | --help]";

constexpr const char* kEditorOption = "  --editor        追加問題のタブを開いて起動します\n";

}  // namespace

int main(int argc, char* argv[]) {
  // Answered before QApplication, which would need a display.
  if (nurariko::HelpAsked(argc, argv)) {
    nurariko::PrintUsage(
        argv[0], (std::string(kStudySynopsis) + " " + nurariko::kSheetSynopsis).c_str(),
        (std::string(kEditorOption) + nurariko::kSheetOptions + nurariko::kQtProgramOptions).c_str());
    return 0;
  }
  if (auto status = nurariko::RunSheetCommand(argc, argv, nurariko::AppDir())) return *status;
  nurariko::NameQtProgram("NurarikoStudy", "nurariko-study");
  QApplication app(argc, argv);
  const std::string appDir = nurariko::AppDir();
  nurariko::DressQtProgram(app, appDir, "nurariko-study");
  nurariko::QtStudyDialogs dialogs;
  const std::string userDataDir = nurariko::UserDataDir(appDir);
  // The study book replaces the player's idioms and study list too.
  nurariko::RemoveStaleTemporaries(userDataDir);
  nurariko::StudyWindow window(userDataDir, dialogs);
  nurariko::FitToScreen(window);
  window.nigate->gameProgram = GameProgram(appDir);
  // --editor: opened from the settings program's 四文字言葉の追加.
  if (QApplication::arguments().contains(QStringLiteral("--editor")))
    window.tabs->setCurrentWidget(window.questions);
  window.show();
  return app.exec();
}
