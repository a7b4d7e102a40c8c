// Keeps the music going: notices the end of a piece and starts the same one
// again or draws the next.
#include <cstdint>

#include "game/music/music.h"

namespace nurariko {

namespace {

// The MIDI player is asked for its state at most this often, by the clock:
// idle passes come about a millisecond apart between Ticks but stop during a
// Tick's sleep, so counting them would notice an end only Ticks late, and a
// piece repeating would fall silent for that long. Shorter than a Tick, the
// wait lets the end be noticed at the latest one Tick after it came.
constexpr std::uint32_t kMidiPollMs = 10;

void MonitorMidi(Game& g) {
  MusicState& m = g.s.music;
  MidiPlayer& midi = g.platform.midi;
  if (g.Now() - m.MidiPolledAt < kMidiPollMs) return;
  m.MidiPolledAt = g.Now();
  if (midi.MidiIsPlaying()) return;
  // Refused by the check that ran beside the game: like a refusal at once.
  if (midi.MidiRefused()) {
    midi.MidiClose();
    GiveWayToTheDefaultPiece(g);
    return;
  }
  if (m.RandomMode) {
    midi.MidiStop();
    midi.MidiClose();
    PickNextTrack(g);
    StartCurrentTrack(g);
  } else {
    midi.MidiStop();
    midi.MidiRewind();
    midi.MidiPlay();
  }
}

// The end is reckoned from the playing time plus one second of grace. The elapsed time is an
// unsigned 32-bit difference, right across the timer's wrap; the limit is the
// 32-bit product widened before the second is added, so no value overflows.
bool Mp3PieceEnded(Game& g) {
  const MusicState& m = g.s.music;
  const std::uint32_t elapsed = g.Now() - m.Mp3StartTime;
  const auto product = std::int32_t(std::uint32_t(m.Mp3Info_.Mp3Seconds) * 1000u);
  return std::int64_t(elapsed) > std::int64_t(product) + 1000;
}

void MonitorMp3(Game& g) {
  // A piece whose head misjudged its length (a variable bit rate without a
  // length header) is reckoned with the length its decoder finds.
  g.platform.mp3.Mp3Refresh(g.s.music.Mp3Info_);
  if (!Mp3PieceEnded(g)) return;
  if (g.s.music.RandomMode) {
    g.platform.mp3.Mp3Close();
    PickNextTrack(g);
    StartCurrentTrack(g);
  } else {
    PlayMp3Track(g);
  }
}

}  // namespace

void PickNextTrack(Game& g) {
  MusicState& m = g.s.music;
  if (m.TrackCount <= 0) return;  // nothing to draw from: never loop forever
  if (m.CyclePlayed >= m.TrackCount) {
    m.TrackPlayed.assign(std::size_t(m.TrackCount), false);
    m.CyclePlayed = 0;
  }
  std::int32_t i;
  do {
    i = g.s.Random(m.TrackCount);
  } while (m.TrackPlayed[std::size_t(i)]);
  m.CurrentTrack = m.TrackList[std::size_t(i)];
  m.TrackPlayed[std::size_t(i)] = true;
  ++m.CyclePlayed;
}

void MusicMonitor(Game& g) {
  if (IsMidiTrack(g.s.music.CurrentTrack)) {
    MonitorMidi(g);
  } else {
    MonitorMp3(g);
  }
}

}  // namespace nurariko
