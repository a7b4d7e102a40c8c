/*
 * Answers the settings window's requests with modal Qt dialogs, the desktop's default programs and
 * detached processes. A picker runs its dialog to the end, returns nullopt unless it was confirmed
 * with a result, and otherwise hands back a full path, a font or a set of bindings. The object
 * keeps no state between calls.
 */
#include "settings/qt_settei_dialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QToolButton>

#include "desktop/file_dialog.h"
#include "settings/controls_dialog.h"
#include "settings/face_dialog.h"

namespace nurariko {

std::optional<ControlBindings> QtSetteiDialogs::EditControls(QWidget* owner, const ControlBindings& current) {
  ControlsDialog dialog(current, *this, owner);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Bindings();
}

std::optional<QString> QtSetteiDialogs::OpenMusicFile(QWidget* owner) {
  // One filter entry, listed by its name alone.
  const auto path = AskFileToOpen(owner, QStringLiteral("BGMの指定"), QString(),
                                  QStringLiteral("mp3ファイル; midiファイル (*.mp3 *.mid)"),
                                  QFileDialog::HideNameFilterDetails);
  if (!path) return std::nullopt;
  return QDir::toNativeSeparators(QFileInfo(*path).absoluteFilePath());
}

namespace {

// A folder must be picked, never made: the read-only model greys out every
// way of creating one and the tool button is hidden as well.
void ForbidNewFolders(QFileDialog& dialog) {
  dialog.setOption(QFileDialog::ReadOnly, true);
  // Found by the object name Qt gives its button; if there is none, ReadOnly still holds.
  if (auto* button = dialog.findChild<QToolButton*>(QStringLiteral("newFolderButton"))) button->hide();
}

// Qt's own folder dialog has no prompt line; put it under the file list.
void AddPrompt(QFileDialog& dialog, const QString& prompt) {
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  if (!grid) {
    dialog.setWindowTitle(prompt);
    return;
  }
  auto* label = new QLabel(prompt, &dialog);
  label->setWordWrap(true);
  // rowCount() is the first free row: with rows 0 to 3 in use it is 4, and the label spans every
  // column there.
  grid->addWidget(label, grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

std::optional<QString> QtSetteiDialogs::ChooseFolder(QWidget* owner, const QString& prompt) {
  QFileDialog dialog(owner, QStringLiteral("フォルダの参照"), QDir::homePath());
  dialog.setFileMode(QFileDialog::Directory);
  // DontUseNativeDialog is needed because the helpers below look up Qt's own widgets and layout.
  // setOptions() replaces the whole set, so it must come before ForbidNewFolders() adds ReadOnly.
  dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
  ForbidNewFolders(dialog);
  AddPrompt(dialog, prompt);
  DressFileDialog(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(QFileInfo(dialog.selectedFiles().first()).absoluteFilePath());
}

std::optional<QFont> QtSetteiDialogs::ChooseFont(QWidget* owner, const QFont& current) {
  FaceDialog dialog(current.family(), owner);
  if (dialog.exec() != QDialog::Accepted || dialog.Face().isEmpty()) return std::nullopt;
  // Starts from the current font so that only the family changes; size and style are kept.
  QFont font = current;
  font.setFamily(dialog.Face());
  return font;
}

void QtSetteiDialogs::Message(QWidget* owner, const QString& text) {
  QMessageBox box(QMessageBox::Information, owner ? owner->windowTitle() : QString(), text, QMessageBox::Ok,
                  owner);
  box.exec();
}

bool QtSetteiDialogs::OpenDocument(const QUrl& url) { return QDesktopServices::openUrl(url); }

bool QtSetteiDialogs::StartProgram(const QString& program, const QStringList& arguments) {
  // True means the program was started, and says nothing of how it ends.
  return QProcess::startDetached(program, arguments);
}

}  // namespace nurariko
