// The settings window: typeface, background-music mode with its file or
// folder, the idiom packs to ask, the additional-questions file and the
// author's link. OK writes the
// settings file the game reads at its next start; Cancel writes nothing.
#pragma once

#include <QFont>
#include <QString>
#include <QWidget>
#include <array>
#include <string>

#include "common/control_bindings.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

namespace nurariko {

class LinkLabel;
class SetteiDialogs;

// The row of the pack choices, between the music choices and the OK row: the
// window is that much taller than the form it grew from.
inline constexpr int kPacksRowHeight = 64;

struct SetteiPaths {
  std::string appDir;  // the program's folder, trailing '/': where the credit picture and README are found
  std::string userDataDir;  // settei.ini and 追加問題.txt, trailing '/'
};

class SetteiForm : public QWidget {
  Q_OBJECT

 public:
  SetteiForm(SetteiPaths paths, SetteiDialogs& dialogs, QWidget* parent = nullptr);

  // Index of the selected music choice: 0, 1, 2, or -1 when none is selected.
  int BgmIndex() const;
  // Selects a music choice (-1: none); a change runs RGBGMClick as a click would.
  void SelectBgmIndex(int index);

  // The handlers, public so the window can be driven without a pointer.
  void FormCreate();
  void Timer1Timer();
  void RGBGMClick();
  void BtnNameHenkoClick();
  void BtnFoldaHenkoClick();
  void BtnFontClick();
  void BtnAddWordClick();
  void BtnControlsClick();
  void BtnOKClick();
  void BtnCancelClick();
  void LblURLMouseMove();
  void FormMouseMove();
  void LblURLClick();

  std::string SetteiFilePath() const;
  std::string QuestionsFilePath() const;

  const QString& MusicFile() const { return ChosenMusicFile; }
  const QString& MusicFolder() const { return ChosenMusicFolder; }
  int Ticks() const { return TimerTicks; }

  // The controls, named as on the form.
  QPushButton* BtnAddWord = nullptr;
  QPushButton* BtnFont = nullptr;
  QPushButton* BtnControls = nullptr;  // opens 「操作の設定」
  QLabel* LblFont = nullptr;
  QLabel* LblFontDrawn = nullptr;  // the face the game draws in, when the name is none installed here
  QGroupBox* RGBGM = nullptr;
  QButtonGroup* RGBGMItems = nullptr;
  QPushButton* BtnNameHenko = nullptr;
  QLabel* LblMusicName = nullptr;
  QPushButton* BtnFoldaHenko = nullptr;
  QLabel* LblMusicFolda = nullptr;
  QLabel* LblKakunin = nullptr;
  QGroupBox* GrpPacks = nullptr;
  std::array<QCheckBox*, 3> ChkPacks{};  // one per pack, in kIdiomPacks order
  ControlBindings Controls =
      DefaultBindings();         // the keys and buttons, as read or as chosen in 「操作の設定」
  bool ControlsChanged = false;  // written only when chosen in the dialog
  QLabel* Image1 = nullptr;
  QPushButton* BtnOK = nullptr;
  QPushButton* BtnCancel = nullptr;
  LinkLabel* LblURL = nullptr;
  QTimer* Timer1 = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls();
  void SetTabOrder();
  void CreateMusicChoices();
  void CreatePackChoices();
  void ConnectHandlers();
  void ReadSettings();
  void WriteSettings();
  void SetFace(const QString& face);
  void SetLinkStyle(bool highlighted);
  void SetControlsDuringFolderCheck(bool checking);
  void EnableHenkoButtonsForIndex();

  SetteiPaths paths_;
  SetteiDialogs& dialogs_;
  QString ChosenMusicFile;    // written as BGM/MusicName
  QString ChosenMusicFolder;  // written as BGM/MusicFolda
  int FoundMusicCount = 0;
  int TimerTicks = 0;     // Timer1 ticks since creation; stops at 30
  QFont fontDialogFont_;  // the font last confirmed in the font dialog this run
  bool checkingFolder_ = false;
};

}  // namespace nurariko
