/*
 * Builds, sizes and runs the file dialogs. Both asking functions make a dialog on the stack, set
 * its modes, pass it to DressFileDialog and block in exec() until the user answers. Dressing sets
 * the icon provider and the size and, where Qt's own widgets are present, the columns and the
 * places pane.
 */
#include "desktop/file_dialog.h"

#include <QCoreApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>
#include <algorithm>

namespace nurariko {
namespace {

class FolderKindInCatalogue : public QFileIconProvider {
 public:
  QString type(const QFileInfo& info) const override {
    // Roots and plain files keep the kind Qt's provider gives them.
    if (info.isDir() && !info.isRoot()) return QCoreApplication::translate("QFileDialog", "Folder");
    return QFileIconProvider::type(info);
  }
};

// Wide enough for a name, its size, kind and a full date beside the places.
constexpr QSize kDialogSize{800, 480};

}  // namespace

void DressFileDialog(QFileDialog& dialog) {
  // One provider for every dialog: the dialog keeps only a pointer to it.
  static FolderKindInCatalogue provider;
  dialog.setIconProvider(&provider);
  QSize size = kDialogSize;
  // A 640x400 screen area gives a 640x400 dialog; without a screen the full size stands.
  if (const QScreen* screen = dialog.screen()) size = size.boundedTo(screen->availableGeometry().size());
  dialog.resize(size);
  // Found by the object name Qt gives the widget; a dialog without it skips this step.
  if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    // The name takes what the size, kind and date leave.
    QHeaderView* header = details->header();
    // Otherwise the last column would also claim the spare width meant for the name.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
      header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  }
  // At 800 pixels the places get 160 and the files 640; subtracting keeps the sum whole.
  if (auto* places = dialog.findChild<QSplitter*>(QStringLiteral("splitter")); places && places->count() == 2)
    places->setSizes({size.width() / 5, size.width() - size.width() / 5});
}

std::optional<QString> AskFileToOpen(QWidget* owner, const QString& title, const QString& folder,
                                     const QString& filter, QFileDialog::Options options) {
  QFileDialog dialog(owner, title, folder, filter);
  dialog.setOptions(options);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  DressFileDialog(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first();
}

std::optional<QString> AskFileToSave(QWidget* owner, const QString& title, const QString& path,
                                     const QString& filter) {
  // For /a/b.txt the dialog opens in /a with b.txt proposed.
  QFileDialog dialog(owner, title, QFileInfo(path).absolutePath(), filter);
  dialog.selectFile(QFileInfo(path).fileName());
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  DressFileDialog(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first();
}

}  // namespace nurariko
