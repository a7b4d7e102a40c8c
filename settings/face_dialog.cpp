/*
 * Lists the installed faces in two groups under headings, shows a sample in the selected one and
 * returns its name through Face(). A face item carries its family name as user data and a heading
 * carries none, so Face() is empty on a heading or with no selection; the sample's font and the OK
 * button both follow from that.
 */
#include "settings/face_dialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace nurariko {
namespace {

constexpr int kSamplePixels = 24;

// A heading between the groups of faces: seen, never chosen.
void AddHeading(QListWidget& list, const QString& text) {
  auto* item = new QListWidgetItem(text, &list);
  // No flags leaves the heading disabled and unselectable, which the checks for
  // Qt::ItemIsSelectable below rely on.
  item->setFlags(Qt::NoItemFlags);
  QFont bold = list.font();
  bold.setBold(true);
  item->setFont(bold);
}

void AddFaces(QListWidget& list, const QStringList& families) {
  for (const QString& family : families) {
    auto* item = new QListWidgetItem(family, &list);
    item->setData(Qt::UserRole, family);
  }
}

}  // namespace

FaceDialog::FaceDialog(const QString& current, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("書体の選択"));
  faces = new QListWidget(this);
  QStringList japanese, others;
  for (const QString& family : QFontDatabase::families(QFontDatabase::Japanese))
    if (!QFontDatabase::isPrivateFamily(family)) japanese << family;
  // Families already in the first group are left out, so a face is not listed twice.
  for (const QString& family : QFontDatabase::families())
    if (!QFontDatabase::isPrivateFamily(family) && !japanese.contains(family)) others << family;
  AddHeading(*faces, QStringLiteral("日本語を書ける書体"));
  AddFaces(*faces, japanese);
  if (!others.isEmpty()) {
    // The game writes the Japanese characters such a face lacks in its own gothic.
    AddHeading(*faces, QStringLiteral("日本語の文字がない書体"));
    AddFaces(*faces, others);
  }

  sample = new QLabel(QStringLiteral("あア亜 四字熟語 Aa"), this);
  sample->setTextFormat(Qt::PlainText);
  sample->setAlignment(Qt::AlignCenter);
  sample->setMinimumHeight(kSamplePixels * 2);
  sample->setFrameShape(QFrame::StyledPanel);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(faces, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    if (item->flags() & Qt::ItemIsSelectable) accept();
  });
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  const auto showSelection = [this, ok] {
    ShowSample();
    ok->setEnabled(!Face().isEmpty());
  };
  connect(faces, &QListWidget::currentItemChanged, this, showSelection);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(faces, 1);
  layout->addWidget(sample);
  layout->addWidget(buttons);
  resize(420, 480);

  // The search compares the shown text, so a heading with the same wording could match too; the
  // flag test skips it.
  const QList<QListWidgetItem*> matches = faces->findItems(current, Qt::MatchExactly);
  for (QListWidgetItem* item : matches)
    if (item->flags() & Qt::ItemIsSelectable) {
      faces->setCurrentItem(item);
      break;
    }
  // Called by hand because currentItemChanged does not fire when `current` matches no face, and OK
  // must start disabled then.
  showSelection();
}

QString FaceDialog::Face() const {
  const QListWidgetItem* item = faces->currentItem();
  return item ? item->data(Qt::UserRole).toString() : QString();
}

void FaceDialog::ShowSample() {
  // With no face selected the sample uses the dialog's own font, at the same pixel size.
  QFont font = Face().isEmpty() ? this->font() : QFont(Face());
  font.setPixelSize(kSamplePixels);
  sample->setFont(font);
}

}  // namespace nurariko
