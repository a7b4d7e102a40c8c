// The settings file as the window reads and writes it.
#include <QButtonGroup>
#include <QLabel>
#include <algorithm>
#include <exception>

#include "common/files.h"
#include "common/profile_file.h"
#include "settings/settei_form.h"
#include "settings/settei_style.h"
#include "settings/shorten_for_label.h"

namespace nurariko {

std::string SetteiForm::SetteiFilePath() const {
  // A copy brought over from elsewhere may spell the name differently; the
  // game takes that file, so it is the one to change.
  if (auto existing = FindFileNoCase(paths_.userDataDir, "settei.ini")) return *existing;
  return paths_.userDataDir + "settei.ini";
}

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
  } catch (const std::exception&) {
    // An unreadable file leaves the defaults and whatever was read before it.
  }
}

void SetteiForm::WriteSettings() {
  ProfileFile ini(SetteiFilePath());
  ini.WriteString("Font", "Name", LblFont->text().toStdString());
  ini.WriteInteger("BGM", "Settei", BgmIndex());
  ini.WriteString("BGM", "MusicName", ChosenMusicFile.toStdString());
  ini.WriteString("BGM", "MusicFolda", ChosenMusicFolder.toStdString());
}

}  // namespace nurariko
