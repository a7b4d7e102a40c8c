// Starting, stopping and switching the pieces on the two players.
#include <string>

#include "common/music_scan.h"
#include "game/core/startup.h"
#include "game/music/music.h"

namespace nurariko {

namespace {
constexpr const char* kFanfareTrack = "parade.mp3";
constexpr std::uint32_t kFanfareDelayMs = 6000;
}  // namespace

bool IsMidiTrack(const std::string& path) { return Extension(path) == ".mid"; }

std::string DefaultTrack(const Game& g) { return DataFile(g, "tamsu01.mp3"); }

void PlayMp3Track(Game& g) {
  MusicState& m = g.s.music;
  Mp3Player& mp3 = g.platform.mp3;
  mp3.Mp3Close();
  mp3.Mp3Open(m.CurrentTrack, m.Mp3Info_);
  mp3.Mp3Play();
  m.Mp3StartTime = g.Now();
}

// A piece the MIDI device refuses would leave the game silent for good:
// the default piece takes its place. In random mode the next draw comes
// when the default piece ends, so a bad file costs one turn only.
void GiveWayToTheDefaultPiece(Game& g) {
  g.s.music.CurrentTrack = DefaultTrack(g);
  PlayMp3Track(g);
}

void PlayMidiTrack(Game& g) {
  MusicState& m = g.s.music;
  MidiPlayer& midi = g.platform.midi;
  midi.MidiClose();
  if (!midi.MidiOpen(m.CurrentTrack)) {
    GiveWayToTheDefaultPiece(g);
    return;
  }
  midi.MidiPlay();
  m.MidiPolledAt = g.Now();
}

void StartCurrentTrack(Game& g) {
  if (IsMidiTrack(g.s.music.CurrentTrack)) {
    PlayMidiTrack(g);
  } else {
    PlayMp3Track(g);
  }
}

void StopCurrentTrack(Game& g) {
  if (IsMidiTrack(g.s.music.CurrentTrack)) {
    g.platform.midi.MidiStop();
  } else {
    g.platform.mp3.Mp3Stop();
  }
}

void ToggleMusic(Game& g) {
  if (g.s.phase.MusicOn) {
    StopCurrentTrack(g);
    g.s.phase.MusicOn = false;
    return;
  }
  // Switched on again, a piece starts from its beginning.
  if (IsMidiTrack(g.s.music.CurrentTrack)) {
    g.platform.midi.MidiRewind();
    g.platform.midi.MidiPlay();
    g.s.music.MidiPolledAt = g.Now();
  } else {
    PlayMp3Track(g);
  }
  g.s.phase.MusicOn = true;
}

void FanfareCue(Game& g) {
  PhaseFlags& phase = g.s.phase;
  // The difference keeps the wait right across the timer's wrap-around.
  if (!phase.GameClearShown || phase.ParadeStarted || g.Now() - phase.GameClearTime < kFanfareDelayMs) return;
  // Whatever MusicOn says; CurrentTrack and Mp3StartTime stay for the next stage.
  Mp3Player& mp3 = g.platform.mp3;
  mp3.Mp3Close();
  mp3.Mp3Open(DataFile(g, kFanfareTrack), g.s.music.Mp3Info_);
  mp3.Mp3Play();
  phase.ParadeStarted = true;
}

}  // namespace nurariko
