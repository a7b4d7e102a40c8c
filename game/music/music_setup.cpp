// The one-time choice of the music from the settings file, on the title screen.
#include <string>
#include <vector>

#include "common/files.h"
#include "common/music_scan.h"
#include "common/profile_file.h"
#include "game/core/main_loop.h"
#include "game/core/startup.h"
#include "game/music/music.h"

namespace nurariko {

namespace {

enum BgmSetting : std::int32_t { kDefaultPiece = 0, kChosenFile = 1, kRandomFolder = 2 };

// Step 1: the source named by the settings file. Without the file, or with an
// unknown mode, nothing is chosen and the single-piece check supplies the default.
void ChooseSource(Game& g) {
  MusicState& m = g.s.music;
  const std::string path = SettingsFilePath(g.s.display.UserDataDir);
  if (!FileExists(path)) return;
  const ProfileFile settings(path);
  switch (settings.ReadInteger("BGM", "Settei", kDefaultPiece)) {
    case kDefaultPiece:
      m.CurrentTrack = DefaultTrack(g);
      m.RandomMode = false;
      break;
    case kChosenFile:
      m.CurrentTrack = settings.ReadString("BGM", "MusicName", DefaultTrack(g));
      m.RandomMode = false;
      break;
    case kRandomFolder:
      m.MusicFolder = settings.ReadString("BGM", "MusicFolda", "");
      m.RandomMode = true;
      break;
    default:
      break;
  }
}

// Lets the key handlers run; true when the player has asked to quit meanwhile.
bool QuitWhileWaiting(Game& g) {
  ProcessMessages(g);
  return g.s.phase.QuitRequested;
}

void FallBackToDefault(Game& g) {
  g.s.music.RandomMode = false;
  g.s.music.CurrentTrack = DefaultTrack(g);
}

// Step 3: the folder's pieces and the first draw. False when abandoned.
bool SetUpRandomMode(Game& g) {
  MusicState& m = g.s.music;
  if (!FolderExists(m.MusicFolder)) {
    FallBackToDefault(g);
    return true;
  }
  if (QuitWhileWaiting(g)) return false;
  std::vector<std::string> list;
  ScanMusicFolder(m.MusicFolder, list);
  if (g.s.phase.QuitRequested) return false;
  if (list.empty()) {
    FallBackToDefault(g);
    return true;
  }
  m.TrackList = std::move(list);
  m.TrackCount = std::int32_t(m.TrackList.size());
  m.TrackPlayed.assign(m.TrackList.size(), false);
  const std::int32_t i = g.s.Random(m.TrackCount);
  m.CurrentTrack = m.TrackList[std::size_t(i)];
  m.TrackPlayed[std::size_t(i)] = true;
  m.CyclePlayed = 1;
  // A single piece is repeated like a chosen file.
  if (m.TrackCount == 1) m.RandomMode = false;
  return true;
}

}  // namespace

bool MusicSetUp(Game& g) {
  MusicState& m = g.s.music;
  ChooseSource(g);
  if (!m.RandomMode && !FileExists(m.CurrentTrack)) m.CurrentTrack = DefaultTrack(g);
  if (m.RandomMode && !SetUpRandomMode(g)) return false;
  if (QuitWhileWaiting(g)) return false;

  g.platform.mp3.Mp3Init();
  // A first piece of any other kind (say ".MP3") is left to the monitor,
  // which finds it ended at once and starts it as MP3.
  const std::string extension = Extension(m.CurrentTrack);
  if (extension == ".mid") {
    PlayMidiTrack(g);
  } else if (extension == ".mp3") {
    PlayMp3Track(g);
  }
  return true;
}

}  // namespace nurariko
