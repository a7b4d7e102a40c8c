// Building the window's controls at their fixed places.
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "common/shipped_files.h"
#include "desktop/picture_file.h"
#include "idioms/idiom_packs.h"
#include "settings/author_link.h"
#include "settings/link_label.h"
#include "settings/settei_form.h"
#include "settings/settei_style.h"

namespace nurariko {

namespace {

// Returns the widget with its own type, so a call can wrap the new expression and still be
// assigned to a member. Left and top count from the widget's parent, not from the screen.
template <typename Widget>
Widget* Place(Widget* widget, const char* name, int left, int top, int width, int height) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(left, top, width, height);
  return widget;
}

// Text is always bold here, and the size is in pixels, because the fixed geometry leaves no room
// for text to grow.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                        int height, int pixelSize, const QColor& colour) {
  auto* button = Place(new QPushButton(text, parent), name, left, top, width, height);
  button->setFont(FaceFont(DefaultFace(), pixelSize, true));
  SetTextColour(button, colour);
  // With autoDefault on, a focused QPushButton would act on Enter itself. Off, the key passes up
  // to the window's keyPressEvent, which decides between the focused button and BtnOK.
  button->setAutoDefault(false);
  return button;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                  int height, bool bold) {
  auto* label = Place(new QLabel(text, parent), name, left, top, width, height);
  // These labels show stored file, folder and face names. Under the default AutoText, a name that
  // looks like markup would be rendered instead of shown as written.
  label->setTextFormat(Qt::PlainText);
  label->setFont(FaceFont(DefaultFace(), 16, bold));
  return label;
}

}  // namespace

// Runs first in the constructor, before SetTabOrder and ConnectHandlers, which need the controls
// to exist. Within it, a control must be created before any helper that touches it. The 564 by 300
// window does not resize, so the places are plain numbers and nothing is laid out again.
void SetteiForm::CreateControls() {
  constexpr int kBelowPacks = kPacksRowHeight;  // the bottom row sits below the pack choices
  const QString henko = QStringLiteral("変更");
  BtnAddWord =
      MakeButton(this, "BtnAddWord", QStringLiteral("四文字言葉の追加"), 72, 8, 161, 33, 16, colours::kGreen);
  BtnFont = MakeButton(this, "BtnFont", QStringLiteral("書体の変更"), 280, 8, 161, 33, 16, colours::kGreen);
  BtnControls =
      MakeButton(this, "BtnControls", QStringLiteral("操作の設定"), 448, 8, 108, 33, 16, colours::kGreen);
  LblFont = MakeLabel(this, "LblFont", DefaultFace(), 304, 48, 96, 16, false);
  LblFontDrawn = MakeLabel(this, "LblFontDrawn", QString(), 304, 66, 252, 16, false);
  LblFontDrawn->setFont(FaceFont(DefaultFace(), 12));
  SetTextColour(LblFontDrawn, colours::kNote);
  // SetFace writes to both LblFont and LblFontDrawn, so it has to follow their creation. Its
  // adjustSize also replaces the 96 pixel width given above with the width of the name.
  SetFace(DefaultFace());
  CreateMusicChoices();
  BtnNameHenko = MakeButton(this, "BtnNameHenko", henko, 520, 104, 33, 25, 15, colours::kPurple);
  // Matches item 0, which CreateMusicChoices has just checked. FormCreate later enables the button
  // that belongs to the stored choice.
  BtnNameHenko->setEnabled(false);
  LblMusicName = MakeLabel(this, "LblMusicName", QString(), 184, 112, 313, 16, false);
  BtnFoldaHenko = MakeButton(this, "BtnFoldaHenko", henko, 520, 136, 33, 25, 15, colours::kPurple);
  BtnFoldaHenko->setEnabled(false);
  LblMusicFolda = MakeLabel(this, "LblMusicFolda", QString(), 182, 144, 315, 16, false);

  // Lies over LblMusicFolda on purpose, from x 224 to 384 at the same height.
  // SetControlsDuringFolderCheck shows and raises it while a folder is being searched.
  LblKakunin = MakeLabel(this, "LblKakunin", QStringLiteral("音楽ファイルの確認中"), 224, 144, 160, 16, true);
  // A plain label does not paint its background; without this the red would not show and the
  // folder name would be seen through the text.
  LblKakunin->setAutoFillBackground(true);
  QPalette kakunin = LblKakunin->palette();
  kakunin.setColor(QPalette::Window, colours::kRed);
  kakunin.setColor(QPalette::WindowText, colours::kYellow);
  LblKakunin->setPalette(kakunin);
  LblKakunin->hide();

  Image1 = Place(new QLabel(this), "Image1", 272, 168 + kBelowPacks, 289, 33);
  // Stretches the picture to 289 by 33 pixels, whatever size it has in the file.
  Image1->setScaledContents(true);
  Image1->setPixmap(ReadPictureFile(ShippedDataDir(paths_.appDir) + "credit.bmp"));

  CreatePackChoices();

  BtnOK =
      MakeButton(this, "BtnOK", QStringLiteral("ＯＫ"), 64, 192 + kBelowPacks, 81, 33, 27, colours::kBlue);
  BtnCancel = MakeButton(this, "BtnCancel", QStringLiteral("キャンセル"), 160, 192 + kBelowPacks, 81, 33, 16,
                         colours::kBlue);

  LblURL = Place(new LinkLabel(this), "LblURL", 280, 208 + kBelowPacks, 282, 16);
  LblURL->SetAddress(AuthorLink());
  // Sets the resting look, bold green, and needs LblURL to exist.
  SetLinkStyle(false);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  // Both tick limits count in this unit: 5 ticks make the 500 ms in which RGBGMClick does nothing,
  // 30 ticks the 3 seconds until the timer stops. The constructor starts it only after FormCreate.
  Timer1->setInterval(100);
}

// The radio group: its caption and its three items share its font and colour.
void SetteiForm::CreateMusicChoices() {
  RGBGM = Place(new QGroupBox(QStringLiteral("BGM"), this), "RGBGM", 16, 56, 161, 113);
  RGBGM->setFont(FaceFont(DefaultFace(), 19, true));
  SetTextColour(RGBGM, colours::kRed);
  // The ids given below are what BgmIndex returns and what BGM/Settei stores, so reordering the
  // items would change the meaning of existing settings files.
  RGBGMItems = new QButtonGroup(RGBGM);
  const QString items[] = {QStringLiteral("変更しない"), QStringLiteral("曲を指定する"),
                           QStringLiteral("ランダムに流す")};
  // The items start at 24, 52 and 80; the last ends at 108, inside the box's height of 113.
  constexpr int kItemsTop = 24, kItemHeight = 28;
  for (int i = 0; i < 3; ++i) {
    auto* item = new QRadioButton(items[i], RGBGM);
    item->setObjectName(QStringLiteral("RGBGMItem%1").arg(i));
    item->setGeometry(8, kItemsTop + i * kItemHeight, RGBGM->width() - 12, kItemHeight);
    RGBGMItems->addButton(item, i);
  }
  // No handler is connected yet, so this does not reach RGBGMClick. It also gives the group a
  // checked button from the start.
  RGBGMItems->button(0)->setChecked(true);
}

// One check box per pack, with the number of idioms the game would read from
// it. A pack whose file is missing cannot be chosen, but a choice stored for
// it is kept and written back.
void SetteiForm::CreatePackChoices() {
  // Spans 176 to 224, as 64 - 16 = 48, which leaves 8 pixels above Image1 at 232.
  GrpPacks = Place(new QGroupBox(QStringLiteral("出題する四字熟語"), this), "GrpPacks", 16, 176, 532,
                   kPacksRowHeight - 16);
  GrpPacks->setFont(FaceFont(DefaultFace(), 19, true));
  SetTextColour(GrpPacks, colours::kRed);
  const std::string dataDir = ShippedDataDir(paths_.appDir);
  constexpr int kItemWidth = 172;
  for (std::size_t i = 0; i < kIdiomPacks.size(); ++i) {
    const IdiomPackInfo& pack = kIdiomPacks[i];
    // Reads the pack file itself while the window is being built, just to count its idioms.
    const auto size = ReadIdiomPack(dataDir + PackFileName(pack.name)).size();
    auto* box =
        new QCheckBox(QStringLiteral("%1（%2語）").arg(QString::fromUtf8(pack.label)).arg(size), GrpPacks);
    box->setObjectName(QStringLiteral("ChkPack_%1").arg(QString::fromLatin1(pack.name)));
    // The first three boxes start at 8, 180 and 352; the third ends at 520, within the group's
    // 532.
    box->setGeometry(8 + int(i) * kItemWidth, 22, kItemWidth - 4, 24);
    box->setEnabled(size > 0);
    ChkPacks[i] = box;
  }
}

// Tab order: BtnAddWord, BtnFont, RGBGM, BtnNameHenko, BtnFoldaHenko, the
// pack choices, BtnOK, BtnCancel, BtnControls; nothing else takes the focus.
void SetteiForm::SetTabOrder() {
  QList<QWidget*> chain{BtnAddWord, BtnFont};
  for (auto* item : RGBGMItems->buttons()) chain.append(item);
  chain.append({BtnNameHenko, BtnFoldaHenko});
  for (auto* box : ChkPacks) chain.append(box);
  // The controls dialog's button came later: it follows the rest.
  chain.append({BtnOK, BtnCancel, BtnControls});
  // setTabOrder links one pair at a time, so each call must begin with the widget that ended the
  // one before.
  for (qsizetype i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
  for (auto* label :
       {LblFont, LblFontDrawn, LblMusicName, LblMusicFolda, LblKakunin, Image1, static_cast<QLabel*>(LblURL)})
    label->setFocusPolicy(Qt::NoFocus);
  // The window is not shown yet; Qt keeps this as its focus widget and gives it the keyboard on
  // activation.
  BtnAddWord->setFocus();
}

}  // namespace nurariko
