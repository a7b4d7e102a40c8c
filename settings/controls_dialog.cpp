/*
 * Builds a grid of choice boxes, one row per game command with two key and two game-controller
 * columns, and keeps two commands from sharing a choice. Each box holds binding names as item
 * data; Bindings() reads them out and Show() selects them. A change by the player runs
 * ChoiceChanged(), which checks the whole grid and either records it in accepted_ or puts
 * accepted_ back in the boxes.
 */
#include "settings/controls_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/settei_dialogs.h"

namespace nurariko {
namespace {

// "（なし）" first, then every name with its label.
template <typename Items>
QComboBox* ChoiceBox(QWidget* parent, const Items& items) {
  // The label is what the player sees, while the name is the item data that Bindings() returns, so
  // relabelling an entry does not change the bindings.
  auto* box = new QComboBox(parent);
  box->addItem(QStringLiteral("（なし）"), QString());
  for (const auto& item : items) box->addItem(QString::fromUtf8(item.label), QString::fromUtf8(item.name));
  box->setMaxVisibleItems(16);
  return box;
}

void Select(QComboBox* box, const std::string& name) {
  // findData() gives -1 for a name the list does not have; the box then shows entry 0, and
  // Bindings() will report the empty name in its place.
  const int i = box->findData(QString::fromStdString(name));
  box->setCurrentIndex(i < 0 ? 0 : i);
}

}  // namespace

ControlsDialog::ControlsDialog(const ControlBindings& bindings, SetteiDialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), accepted_(bindings) {
  setObjectName(QStringLiteral("ControlsDialog"));
  setWindowTitle(QStringLiteral("操作の設定"));
  auto* grid = new QGridLayout;
  const QString heads[] = {QStringLiteral("操作"), QStringLiteral("キー"), QStringLiteral("キー（予備）"),
                           QStringLiteral("ゲームパッド"), QStringLiteral("ゲームパッド（予備）")};
  for (int c = 0; c < 5; ++c) {
    auto* head = new QLabel(heads[c], this);
    QFont bold = head->font();
    bold.setBold(true);
    head->setFont(bold);
    grid->addWidget(head, 0, c);
  }
  for (int a = 0; a < kControlActionCount; ++a) {
    grid->addWidget(new QLabel(QString::fromUtf8(ActionInfo(ControlAction(a)).label), this), a + 1, 0);
    for (int slot = 0; slot < kBindingSlots; ++slot) {
      QComboBox*& key = keys_[std::size_t(a)][std::size_t(slot)];
      QComboBox*& pad = pad_[std::size_t(a)][std::size_t(slot)];
      // The namespace is spelled out because the member ChoiceBox() hides the free function of the
      // same name here.
      key = nurariko::ChoiceBox(this, BindableKeys());
      pad = nurariko::ChoiceBox(this, PadButtons());
      // Row 0 holds the headings and column 0 the labels, so slot 1 of action 2 puts its key at
      // row 3, column 2 and its pad button at row 3, column 4.
      grid->addWidget(key, a + 1, 1 + slot);
      grid->addWidget(pad, a + 1, 3 + slot);
      for (QComboBox* box : {key, pad})
        connect(box, &QComboBox::currentIndexChanged, this, &ControlsDialog::ChoiceChanged);
    }
  }
  auto* note =
      new QLabel(QStringLiteral("マウスの左右ボタン・中ボタンと、ゲームパッドのスティックは変えられません。"
                                "変更はゲームの次の起動から使われます。"),
                 this);
  note->setWordWrap(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("ＯＫ"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
  btnDefaults_ = buttons->addButton(QStringLiteral("初期設定に戻す"), QDialogButtonBox::ResetRole);
  btnDefaults_->setObjectName(QStringLiteral("BtnDefaults"));
  connect(btnDefaults_, &QPushButton::clicked, this, [this] { Show(DefaultBindings()); });
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(note);
  layout->addWidget(buttons);
  Show(bindings);
}

QComboBox* ControlsDialog::ChoiceBox(ControlAction action, bool pad, int slot) const {
  return (pad ? pad_ : keys_)[std::size_t(action)][std::size_t(slot)];
}

ControlBindings ControlsDialog::Bindings() const {
  ControlBindings b;
  for (std::size_t a = 0; a < std::size_t(kControlActionCount); ++a)
    for (std::size_t slot = 0; slot < std::size_t(kBindingSlots); ++slot) {
      b.keys[a][slot] = keys_[a][slot]->currentData().toString().toStdString();
      b.pad[a][slot] = pad_[a][slot]->currentData().toString().toStdString();
    }
  return b;
}

void ControlsDialog::Show(const ControlBindings& bindings) {
  for (std::size_t a = 0; a < std::size_t(kControlActionCount); ++a)
    for (std::size_t slot = 0; slot < std::size_t(kBindingSlots); ++slot) {
      // setCurrentIndex() would otherwise run ChoiceChanged() with the grid half old and half new,
      // where a key moving from one command to another can look shared.
      const QSignalBlocker keyQuiet(keys_[a][slot]), padQuiet(pad_[a][slot]);
      Select(keys_[a][slot], bindings.keys[a][slot]);
      Select(pad_[a][slot], bindings.pad[a][slot]);
    }
  // From ChoiceChanged() the argument is accepted_ itself, so it must stay unchanged until the
  // loops are done.
  accepted_ = bindings;
}

// A key or button two commands would share is refused at once, with the
// reason, and the box goes back to what it showed.
void ControlsDialog::ChoiceChanged() {
  const ControlBindings now = Bindings();
  const std::string conflict = FindConflict(now);
  if (conflict.empty()) {
    accepted_ = now;
    return;
  }
  // Restored before the message, so the refused choice is gone while the message box is open.
  Show(accepted_);
  dialogs_.Message(this,
                   QString::fromStdString(conflict) + QStringLiteral("\n別のキーかボタンを選んでください。"));
}

}  // namespace nurariko
