#include "settings/settei_form.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <exception>

#include "common/file_lock.h"
#include "common/files.h"
#include "common/player_files.h"
#include "common/questions_template.h"
#include "common/sibling_program.h"
#include "desktop/face_names.h"
#include "desktop/file_messages.h"
#include "settings/folder_check.h"
#include "settings/link_label.h"
#include "settings/settei_dialogs.h"
#include "settings/settei_style.h"
#include "settings/shorten_for_label.h"

namespace nurariko {

namespace {

constexpr int kInertTicks = 5;   // RGBGMClick ignores changes for the first 500 ms
constexpr int kTimerTicks = 30;  // Timer1 runs for the first 3 seconds

}  // namespace

SetteiForm::SetteiForm(SetteiPaths paths, SetteiDialogs& dialogs, QWidget* parent)
    : QWidget(parent),
      paths_(std::move(paths)),
      dialogs_(dialogs),
      fontDialogFont_(FaceFont(DefaultFace(), 12)) {
  InstallFaceSubstitutes();
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("ぬらりこの設定"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(564, 236 + kPacksRowHeight);
  setFont(FaceFont(DefaultFace(), 12));
  // The face of a dialog is the button colour; a background role would be
  // inherited by every label and turn their text into button text.
  QPalette face = palette();
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  setPalette(face);
  setMouseTracking(true);

  CreateControls();
  SetTabOrder();
  ConnectHandlers();
  FormCreate();
  Timer1->start();
}

void SetteiForm::ConnectHandlers() {
  connect(Timer1, &QTimer::timeout, this, &SetteiForm::Timer1Timer);
  connect(RGBGMItems, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked) RGBGMClick();
  });
  connect(BtnNameHenko, &QPushButton::clicked, this, &SetteiForm::BtnNameHenkoClick);
  connect(BtnFoldaHenko, &QPushButton::clicked, this, &SetteiForm::BtnFoldaHenkoClick);
  connect(BtnFont, &QPushButton::clicked, this, &SetteiForm::BtnFontClick);
  connect(BtnAddWord, &QPushButton::clicked, this, &SetteiForm::BtnAddWordClick);
  connect(BtnControls, &QPushButton::clicked, this, &SetteiForm::BtnControlsClick);
  connect(BtnOK, &QPushButton::clicked, this, &SetteiForm::BtnOKClick);
  connect(BtnCancel, &QPushButton::clicked, this, &SetteiForm::BtnCancelClick);
  connect(LblURL, &LinkLabel::mouseMoved, this, &SetteiForm::LblURLMouseMove);
  connect(LblURL, &LinkLabel::clicked, this, &SetteiForm::LblURLClick);
}

int SetteiForm::BgmIndex() const { return RGBGMItems->checkedId(); }

void SetteiForm::SelectBgmIndex(int index) {
  if (index == BgmIndex()) return;
  if (auto* item = RGBGMItems->button(index)) {
    item->setChecked(true);  // RGBGMClick runs through the group's toggle signal
    return;
  }
  // No choice: an exclusive group cannot uncheck its last button.
  RGBGMItems->setExclusive(false);
  RGBGMItems->checkedButton()->setChecked(false);
  RGBGMItems->setExclusive(true);
}

void SetteiForm::FormCreate() {
  if (FileExists(SetteiFilePath())) ReadSettings();
  EnableHenkoButtonsForIndex();
}

void SetteiForm::EnableHenkoButtonsForIndex() {
  if (BgmIndex() == 1) BtnNameHenko->setEnabled(true);
  if (BgmIndex() == 2) BtnFoldaHenko->setEnabled(true);
}

void SetteiForm::SetFace(const QString& face) {
  LblFont->setText(face);
  LblFont->setFont(FaceFont(face, 16));
  LblFont->adjustSize();
  // The name stays as stored; what the game really draws in is said beside it.
  const QString drawn = FaceDrawnInstead(face);
  const QString note =
      drawn.isEmpty() ? QString() : QStringLiteral("この環境では %1 で表示します").arg(drawn);
  LblFontDrawn->setText(note);
  LblFontDrawn->setVisible(!note.isEmpty());
  LblFont->setToolTip(note);
  LblFontDrawn->setToolTip(note);
}

void SetteiForm::Timer1Timer() {
  ++TimerTicks;
  if (TimerTicks >= kTimerTicks) Timer1->stop();
}

void SetteiForm::RGBGMClick() {
  // The selection FormCreate restores must not open a dialog before the
  // window is even shown.
  if (TimerTicks < kInertTicks) return;
  switch (BgmIndex()) {
    case 0:
      BtnNameHenko->setEnabled(false);
      BtnFoldaHenko->setEnabled(false);
      break;
    case 1:
      if (!ChosenMusicFile.isEmpty()) {
        BtnNameHenko->setEnabled(true);
      } else {
        BtnNameHenkoClick();
      }
      BtnFoldaHenko->setEnabled(false);
      break;
    case 2:
      if (ChosenMusicFolder.isEmpty()) BtnFoldaHenkoClick();
      BtnFoldaHenko->setEnabled(true);
      BtnNameHenko->setEnabled(false);
      break;
    default:
      break;
  }
}

void SetteiForm::BtnNameHenkoClick() {
  if (const auto file = dialogs_.OpenMusicFile(this)) {
    ChosenMusicFile = *file;
    LblMusicName->setText(ShortenForLabel(ChosenMusicFile));
  } else if (ChosenMusicFile.isEmpty()) {
    SelectBgmIndex(0);
    BtnNameHenko->setEnabled(false);
    BtnFoldaHenko->setEnabled(false);
  }
}

void SetteiForm::SetControlsDuringFolderCheck(bool checking) {
  checkingFolder_ = checking;
  LblKakunin->setVisible(checking);
  if (checking) LblKakunin->raise();
  for (QWidget* control : std::initializer_list<QWidget*>{BtnAddWord, BtnFont, BtnControls, RGBGM, GrpPacks,
                                                          BtnOK, BtnCancel, LblURL})
    control->setEnabled(!checking);
  if (checking) {
    BtnNameHenko->setEnabled(false);
    BtnFoldaHenko->setEnabled(false);
  } else {
    BtnNameHenko->setEnabled(BgmIndex() == 1);
    BtnFoldaHenko->setEnabled(BgmIndex() == 2);
  }
}

void SetteiForm::BtnFoldaHenkoClick() {
  // Disabling the controls takes the focus away; it goes back to whatever
  // opened the dialog, the button or the music choice.
  const QPointer<QWidget> opener = focusWidget();
  SetControlsDuringFolderCheck(true);
  const auto folder = dialogs_.ChooseFolder(
      this, QStringLiteral("midiファイル・mp3ファイルが存在するフォルダかドライブを選んでください。"));
  if (folder) {
    FoundMusicCount = 0;
    if (FolderHasMusicWithoutFreezing(folder->toStdString())) FoundMusicCount = 1;
    if (FoundMusicCount == 0) {
      dialogs_.Message(this, QStringLiteral("選択したフォルダには音楽ファイルがありません。\n"
                                            "「変更」ボタンをクリックして\n"
                                            "他のフォルダを選んでください。"));
    } else {
      ChosenMusicFolder = *folder;
      LblMusicFolda->setText(ShortenForLabel(ChosenMusicFolder));
    }
  }
  SetControlsDuringFolderCheck(false);
  if (QWidget* back = opener.data(); back && back->isEnabled()) back->setFocus(Qt::OtherFocusReason);
}

void SetteiForm::BtnFontClick() {
  // Opened on the face the name stands for on this system, since the name
  // itself may be one no installed font carries.
  QFont offered = fontDialogFont_;
  offered.setFamily(FaceFontconfigPicks(fontDialogFont_.family()));
  if (const auto font = dialogs_.ChooseFont(this, offered)) {
    fontDialogFont_ = *font;
    fontDialogFont_.setFamily(FaceNameToStore(font->family()));
    // Only the face: size, style and colour are the window's own.
    SetFace(fontDialogFont_.family());
  }
}

std::string SetteiForm::QuestionsFilePath() const { return paths_.userDataDir + kQuestionsFileName; }

void SetteiForm::BtnAddWordClick() {
  // The study book beside this program has an editor that checks every row
  // by the game's rules; without it, the file goes to the desktop's editor.
  if (const auto study = ProgramBeside(paths_.appDir, {"NurarikoStudy", "nurariko-study"}))
    if (dialogs_.StartProgram(QString::fromStdString(*study), {QStringLiteral("--editor")})) return;
  const std::string path = QuestionsFilePath();
  // A fresh copy has no questions file yet; give the editor one with the
  // instructions rather than nothing to open.
  if (!FileExists(path)) {
    try {
      // The study book may save its own file at the same moment: only a file still missing is made.
      const FileLock lock(path, kNoWait);  // the window never waits
      if (!FileExists(path)) WriteFileAtomically(path, kQuestionsFileTemplate);
    } catch (const std::exception& error) {
      dialogs_.Message(this, QuestionsFileNotMadeMessage(path, error));
      return;
    }
  }
  if (!dialogs_.OpenDocument(QUrl::fromLocalFile(QString::fromStdString(path))))
    dialogs_.Message(this, QuestionsFileNotOpenedMessage(path));
}

void SetteiForm::BtnOKClick() {
  if (BgmIndex() == 2 && ChosenMusicFolder.isEmpty()) SelectBgmIndex(0);
  try {
    WriteSettings();
  } catch (const std::exception& error) {
    // Stay open: the user can fix the folder's permissions and retry, or cancel.
    dialogs_.Message(this, SaveFailedMessage(SetteiFilePath(), error));
    return;
  }
  close();
}

void SetteiForm::BtnCancelClick() { close(); }

// Bold and underlined purple while the pointer is over the link; bold green
// once it moves over the bare window.
void SetteiForm::SetLinkStyle(bool highlighted) {
  QFont font = FaceFont(DefaultFace(), 16, true);
  font.setUnderline(highlighted);
  LblURL->setFont(font);
  SetTextColour(LblURL, highlighted ? colours::kPurple : colours::kGreen);
}

void SetteiForm::LblURLMouseMove() { SetLinkStyle(true); }

void SetteiForm::FormMouseMove() { SetLinkStyle(false); }

void SetteiForm::LblURLClick() {
  if (!dialogs_.OpenDocument(QUrl(LblURL->Address())))
    dialogs_.Message(this, LinkNotOpenedMessage(LblURL->Address()));
}

// Enter presses the focused button, or OK when no button has the focus; Esc
// is Cancel. Buttons pass both keys up to the window.
void SetteiForm::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() & ~(Qt::KeypadModifier)) {
    QWidget::keyPressEvent(event);
    return;
  }
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      auto* focused = qobject_cast<QPushButton*>(focusWidget());
      QPushButton* pressed = focused && focused->isEnabled() ? focused : BtnOK;
      if (pressed->isEnabled()) pressed->click();
      break;
    }
    case Qt::Key_Escape:
      if (BtnCancel->isEnabled()) BtnCancel->click();
      break;
    default:
      QWidget::keyPressEvent(event);
  }
}

// Only moves over the bare window count: controls keep their own.
void SetteiForm::mouseMoveEvent(QMouseEvent* event) {
  if (!childAt(event->position().toPoint())) FormMouseMove();
  QWidget::mouseMoveEvent(event);
}

// The folder check runs a local event loop; closing under it would leave the
// search writing into a window that is gone.
void SetteiForm::closeEvent(QCloseEvent* event) {
  if (checkingFolder_) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

}  // namespace nurariko
