// The settings file as the window reads and writes it.
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/profile_file.h"
#include "idioms/idiom_packs.h"
#include "settings/settei_dialogs.h"
#include "settings/settei_form.h"
#include "settings/settei_style.h"
#include "settings/shorten_for_label.h"

namespace nurariko {

std::string SetteiForm::SetteiFilePath() const { return SettingsFilePath(paths_.userDataDir); }

void SetteiForm::ReadSettings() {
  const ProfileFile ini(SetteiFilePath());
  try {
    SetFace(QString::fromStdString(ini.ReadString("Font", "Name", DefaultFace().toStdString())));
    // Above the last choice selects the last; below 0 selects none.
    SelectBgmIndex(std::max(-1, std::min(2, ini.ReadInteger("BGM", "Settei", 0))));
    ChosenMusicFile = QString::fromStdString(ini.ReadString("BGM", "MusicName", ""));
    LblMusicName->setText(ShortenForLabel(ChosenMusicFile));
    ChosenMusicFolder = QString::fromStdString(ini.ReadString("BGM", "MusicFolda", ""));
    LblMusicFolda->setText(ShortenForLabel(ChosenMusicFolder));
    Controls = ReadBindings(ini);
    const std::vector<std::string> packs = ParsePackNames(ini.ReadString(kPacksSection, kPacksKey, ""));
    for (std::size_t i = 0; i < kIdiomPacks.size(); ++i)
      ChkPacks[i]->setChecked(std::find(packs.begin(), packs.end(), kIdiomPacks[i].name) != packs.end());
  } catch (const std::exception&) {
    // An unreadable file leaves the defaults and whatever was read before it.
  }
}

void SetteiForm::WriteSettings() {
  ProfileFile ini(SetteiFilePath());
  const std::string face = LblFont->text().toStdString();
  const std::string musicName = ChosenMusicFile.toStdString();
  const std::string musicFolda = ChosenMusicFolder.toStdString();
  // The file cannot hold a line break; refusing before the first write keeps
  // the file whole instead of half updated.
  for (const std::string* value : {&face, &musicName, &musicFolda}) {
    if (value->find_first_of("\r\n") != std::string::npos)
      throw std::runtime_error("書体・曲・フォルダの名前に改行が含まれているため書き込めません。");
  }
  ini.WriteString("Font", "Name", face);
  ini.WriteInteger("BGM", "Settei", BgmIndex());
  ini.WriteString("BGM", "MusicName", musicName);
  ini.WriteString("BGM", "MusicFolda", musicFolda);
  std::vector<std::string> packs;
  for (std::size_t i = 0; i < kIdiomPacks.size(); ++i)
    if (ChkPacks[i]->isChecked()) packs.emplace_back(kIdiomPacks[i].name);
  ini.WriteString(kPacksSection, kPacksKey, FormatPackNames(packs));
  if (ControlsChanged) WriteBindings(ini, Controls);
}

void SetteiForm::BtnControlsClick() {
  if (const auto chosen = dialogs_.EditControls(this, Controls)) {
    Controls = *chosen;
    ControlsChanged = true;
  }
}

}  // namespace nurariko
