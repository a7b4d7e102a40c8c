// Renders the settings window offscreen to a PNG:
//   QT_QPA_PLATFORM=offscreen settei_screenshot out.png [settei.ini [checking|hover|controls]]
// ("controls": the dialog 「操作の設定」 on the stored choices instead of the window)
// The credit picture comes from the built data folder when it is there.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdio>

#include "common/files.h"
#include "common/profile_file.h"
#include "settings/controls_dialog.h"
#include "settings/link_label.h"
#include "settings/settei_dialogs.h"
#include "settings/settei_form.h"

namespace {

// Keeps the run free of anything that waits for a user: the choosers answer at once with no
// choice, and OpenDocument and StartProgram report success without doing anything.
struct NoDialogs : nurariko::SetteiDialogs {
  std::optional<QString> OpenMusicFile(QWidget*) override { return std::nullopt; }
  std::optional<QString> ChooseFolder(QWidget*, const QString&) override { return std::nullopt; }
  std::optional<QFont> ChooseFont(QWidget*, const QFont&) override { return std::nullopt; }
  std::optional<nurariko::ControlBindings> EditControls(QWidget*, const nurariko::ControlBindings&) override {
    return std::nullopt;
  }
  void Message(QWidget*, const QString&) override {}
  bool OpenDocument(const QUrl&) override { return true; }
  bool StartProgram(const QString&, const QStringList&) override { return true; }
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: settei_screenshot out.png [settei.ini]\n");
    return 2;
  }
  // The form works on this temporary folder, so the settei.ini named on the command line is only
  // read and copied; the folder is deleted when main returns.
  QTemporaryDir userData;
  const std::string dataDir = userData.path().toStdString() + "/";
  if (argc > 2) {
    const auto bytes = nurariko::ReadWholeFile(argv[2]);
    // If the file cannot be read, nothing is written and the run goes on without stored settings.
    if (bytes) nurariko::WriteFileAtomically(dataDir + "settei.ini", *bytes);
  }
  const std::string appDir = QDir(QStringLiteral(NURARIKO_DATA_DIR "/..")).absolutePath().toStdString() + "/";
  NoDialogs dialogs;
  nurariko::SetteiForm form({appDir, dataDir}, dialogs);
  const QString state = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
  // A word that matches none of the three states changes nothing and gives the plain window.
  if (state == QStringLiteral("checking")) form.LblKakunin->show();
  if (state == QStringLiteral("hover")) form.LblURLMouseMove();
  if (state == QStringLiteral("controls")) {
    nurariko::ControlsDialog controls(nurariko::ReadBindings(nurariko::ProfileFile(dataDir + "settei.ini")),
                                      dialogs);
    controls.show();
    // Handles the events that show() left in the queue before the picture is taken.
    app.processEvents();
    return controls.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
  }
  form.show();
  app.processEvents();
  // The file name's suffix picks the image format; exit code 1 means the picture was not saved, 2
  // a missing argument.
  return form.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
