// The dialog of 書体の変更: every installed face, those that write Japanese
// first, with a Japanese sample in the face under the pointer. Only the face
// is chosen: the game's text keeps its own size and style.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QListWidget;

namespace nurariko {

class FaceDialog : public QDialog {
  Q_OBJECT

 public:
  explicit FaceDialog(const QString& current, QWidget* parent = nullptr);

  // The selected face as Qt lists it; empty when none is selected.
  QString Face() const;

  QListWidget* faces = nullptr;
  QLabel* sample = nullptr;

 private:
  void ShowSample();
};

}  // namespace nurariko
