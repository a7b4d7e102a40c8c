// The dialog 「操作の設定」: which key and which game-controller button give
// each of the game's commands. A choice that another command already has is
// refused with a message; one button brings back the game's own keys.
#pragma once

#include <QDialog>
#include <array>

#include "common/control_bindings.h"

class QComboBox;
class QPushButton;

namespace nurariko {

class SetteiDialogs;

class ControlsDialog : public QDialog {
  Q_OBJECT

 public:
  ControlsDialog(const ControlBindings& bindings, SetteiDialogs& dialogs, QWidget* parent = nullptr);

  // What the dialog shows now.
  ControlBindings Bindings() const;
  // A key's (pad = false) or button's choice box: action, slot 0 or 1.
  QComboBox* ChoiceBox(ControlAction action, bool pad, int slot) const;
  QPushButton* DefaultsButton() const { return btnDefaults_; }

 private:
  void Show(const ControlBindings& bindings);
  void ChoiceChanged();

  SetteiDialogs& dialogs_;
  ControlBindings accepted_;  // the last choices without a conflict
  std::array<std::array<QComboBox*, kBindingSlots>, kControlActionCount> keys_{};
  std::array<std::array<QComboBox*, kBindingSlots>, kControlActionCount> pad_{};
  QPushButton* btnDefaults_ = nullptr;
};

}  // namespace nurariko
