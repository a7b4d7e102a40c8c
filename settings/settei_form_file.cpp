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
  // On the window's thread: one try at the lock, never a wait. Another
  // program holding it refuses the save with the reason and the window stays.
  ProfileFile ini(SetteiFilePath(), kNoWait);
  const std::string face = LblFont->text().toStdString();
  const std::string musicName = ChosenMusicFile.toStdString();
  const std::string musicFolda = ChosenMusicFolder.toStdString();
  // The file cannot hold a line break; refusing before the first write keeps
  // the file whole instead of half updated.
  for (const std::string* value : {&face, &musicName, &musicFolda}) {
    if (value->find_first_of("\r\n") != std::string::npos)
      throw std::runtime_error("書体・曲・フォルダの名前に改行が含まれているため書き込めません。");
  }
  const std::string settei = std::to_string(BgmIndex());
  std::vector<std::string> packs;
  for (std::size_t i = 0; i < kIdiomPacks.size(); ++i)
    if (ChkPacks[i]->isChecked()) packs.emplace_back(kIdiomPacks[i].name);
  const std::string packNames = FormatPackNames(packs);
  // One replacement of the file: every key is written, or none.
  const ProfileEntry entries[] = {{"Font", "Name", face},
                                  {"BGM", "Settei", settei},
                                  {"BGM", "MusicName", musicName},
                                  {"BGM", "MusicFolda", musicFolda},
                                  {kPacksSection, kPacksKey, packNames}};
  ini.WriteEntries(entries);
  if (ControlsChanged) WriteBindings(ini, Controls);
}

void SetteiForm::BtnControlsClick() {
  if (const auto chosen = dialogs_.EditControls(this, Controls)) {
    Controls = *chosen;
    ControlsChanged = true;
  }
}

}  // namespace nurariko
