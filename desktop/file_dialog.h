// Qt's own file and folder dialogs as both Qt programs show them: the
// desktop's own dialog where its theme offers one, else Qt's, sized so that
// its columns show whole and naming folders in the user's language.
#pragma once

#include <QFileDialog>
#include <QString>
#include <optional>

namespace nurariko {

// Room for Qt's dialog and the columns of its detail view. Qt's Japanese
// catalogue names a folder's kind only under the dialog's own context, so the
// kind column said "Folder" in English.
void DressFileDialog(QFileDialog& dialog);

// The chosen file's path, or nothing when cancelled.
std::optional<QString> AskFileToOpen(QWidget* owner, const QString& title, const QString& folder,
                                     const QString& filter, QFileDialog::Options options = {});
std::optional<QString> AskFileToSave(QWidget* owner, const QString& title, const QString& path,
                                     const QString& filter);

}  // namespace nurariko
