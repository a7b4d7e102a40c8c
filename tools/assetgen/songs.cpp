#include "songs.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {
namespace {

// One section: its melody and one chord per bar.
struct Section {
  std::string_view melody;
  std::vector<std::string_view> chords;
};

// A melody that does not fill its bars exactly would slide against the
// accompaniment from there on.
double AppendSection(std::vector<Note>& part, const Section& section, double beat) {
  const double end = AppendNotes(part, section.melody, beat);
  if (end != beat + 4.0 * section.chords.size())
    throw std::logic_error("melody of " + std::to_string((end - beat) / 4) + " bars over " +
                           std::to_string(section.chords.size()) + " chords");
  return end;
}

// The pitch of a chord tone near `low` (the lowest allowed).
int Voiced(const Chord& chord, int tone, int low) {
  int pitch = chord.root + chord.tones[tone];
  while (pitch < low) pitch += 12;
  return pitch;
}

// Bouncing octave bass: root, octave, fifth, octave on eighths.
void OctaveBass(Song& song, const Chord& chord, double bar) {
  const int root = Voiced(chord, 0, 36);
  const int steps[8] = {0, 12, 7, 12, 0, 12, 7, 12};
  for (int i = 0; i < 8; ++i) song.bass.push_back({bar + 0.5 * i, 0.45, root + steps[i]});
}

// Oom-pah bass of a march: root on beat one, fifth on beat three.
void MarchBass(Song& song, const Chord& chord, double bar) {
  const int root = Voiced(chord, 0, 36);
  song.bass.push_back({bar, 0.9, root});
  song.bass.push_back({bar + 2, 0.9, root + 7 > 55 ? root - 5 : root + 7});
}

// Chord stabs on the off-beats.
void OffbeatStabs(Song& song, const Chord& chord, double bar) {
  for (int beat = 0; beat < 4; ++beat)
    for (std::size_t t = 0; t < 3; ++t)
      song.chords.push_back({bar + beat + 0.5, 0.3, Voiced(chord, int(t), 60)});
}

// Brass chords on beats two and four.
void MarchStabs(Song& song, const Chord& chord, double bar) {
  for (int beat : {1, 3})
    for (std::size_t t = 0; t < 3; ++t) song.chords.push_back({bar + beat, 0.5, Voiced(chord, int(t), 55)});
}

void PopDrums(Song& song, double bar, bool sectionStart, bool fill) {
  if (sectionStart) song.drums.push_back({bar, Drum::Crash, 0.7});
  song.drums.push_back({bar, Drum::Kick, 1.0});
  song.drums.push_back({bar + 2, Drum::Kick, 1.0});
  song.drums.push_back({bar + 2.5, Drum::Kick, 0.7});
  song.drums.push_back({bar + 1, Drum::Snare, 0.9});
  if (fill) {
    for (double b : {3.0, 3.25, 3.5, 3.75})
      song.drums.push_back({bar + b, Drum::Snare, 0.5 + 0.12 * (b - 3) * 4});
  } else {
    song.drums.push_back({bar + 3, Drum::Snare, 0.9});
  }
  for (int i = 0; i < 8; ++i)
    song.drums.push_back({bar + 0.5 * i, i == 7 && !fill ? Drum::OpenHat : Drum::Hat, i % 2 ? 0.45 : 0.7});
}

void MarchDrums(Song& song, double bar, bool sectionStart) {
  if (sectionStart) song.drums.push_back({bar, Drum::Crash, 0.8});
  song.drums.push_back({bar, Drum::Kick, 1.0});
  song.drums.push_back({bar + 2, Drum::Kick, 1.0});
  // Marching snare: accents on the beats, taps between.
  const double pattern[] = {0, 0.5, 0.75, 1, 1.5, 2, 2.5, 2.75, 3, 3.5};
  for (double b : pattern) song.drums.push_back({bar + b, Drum::Snare, b == double(int(b)) ? 0.6 : 0.3});
}

}  // namespace

Song BackgroundTune() {
  const Section intro{"r/8 | r/4 G4/1 A4/1 B4/1 D5/1", {"C", "G7"}};
  const Section a{
      "E5/2 G5/2 C6/3 B5/1 | A5/2 G5/2 E5/4 | F5/2 A5/2 C6/2 A5/2 | G5/6 E5/1 F5/1 |"
      "G5/2 E5/2 C5/2 E5/2 | A5/2 C6/2 E6/2 C6/2 | D6/3 C6/1 A5/2 F5/2 | G5/4 B4/2 D5/2",
      {"C", "Am", "F", "G", "C", "Am", "Dm", "G"}};
  const Section a2{
      "E5/2 G5/2 C6/3 B5/1 | A5/2 G5/2 E5/4 | F5/2 A5/2 C6/2 A5/2 | G5/6 E5/1 F5/1 |"
      "A5/2 C6/2 A5/2 F5/2 | G5/2 B5/2 D6/4 | E6/3 D6/1 C6/2 G5/2 | C6/6 r/2",
      {"C", "Am", "F", "G", "F", "G", "C", "C"}};
  const Section b{
      "C6/3 A5/1 F5/2 A5/2 | B5/3 G5/1 D5/2 G5/2 | E5/2 G5/2 B5/2 G5/2 | A5/4 C6/4 |"
      "D6/3 C6/1 A5/2 F5/2 | B5/2 D6/2 G5/4 | E6/2 D6/2 C6/2 G5/2 | F5/2 E5/2 D5/2 B4/2",
      {"F", "G", "Em", "Am", "Dm", "G", "C", "G7"}};

  Song song;
  song.bpm = 140;
  double beat = 0;
  bool first = true;
  for (const Section* s : {&intro, &a, &a2, &b, &a, &a2}) {
    AppendSection(song.lead, *s, beat);
    for (std::size_t i = 0; i < s->chords.size(); ++i) {
      const Chord chord = ParseChord(s->chords[i]);
      const double bar = beat + 4.0 * i;
      OctaveBass(song, chord, bar);
      if (s != &intro) OffbeatStabs(song, chord, bar);
      if (s == &b)
        for (std::size_t t = 0; t < chord.tones.size(); ++t)
          song.pad.push_back({bar, 3.9, Voiced(chord, int(t), 64)});
      PopDrums(song, bar, i == 0 && !first, i + 1 == s->chords.size());
    }
    // The melody an octave down doubles the second time round for a fuller sound.
    if (s == &a2 && beat > 100) AppendSection(song.lowLead, *s, beat);
    first = false;
    beat += 4.0 * s->chords.size();
  }
  // 168 beats at 140 a minute: 72 s exactly, a whole number of seconds as
  // the game counts the piece, so that it starts again right at the end.
  song.lengthBeats = beat;
  song.loops = true;
  for (Note& n : song.lowLead) n.pitch -= 12;
  return song;
}

Song Fanfare() {
  const Section march{
      "G4/1 G4/1 G4/1 C5/5 | E5/2 D5/1 C5/1 E5/2 G5/2 | A5/4 C6/2 A5/2 | G5/6 E5/1 G5/1 |"
      "A5/2 G5/2 F5/2 A5/2 | G5/2 E5/2 C5/2 E5/2 | D5/2 E5/1 F5/1 G5/2 B5/2 | D6/4 B5/2 G5/2 |"
      "C6/2 G5/2 E5/2 G5/2 | A5/2 C6/2 F6/2 C6/2 | B5/2 D6/2 G6/2 F6/2 | E6/2 D6/2 C6/2 D6/2 |"
      "C6/8 | C6/8",
      {"C", "C", "F", "C", "F", "C", "G", "G", "C", "F", "G7", "G", "C", "C"}};
  Song song;
  song.bpm = 112;
  AppendSection(song.lead, march, 0);
  AppendSection(song.lowLead, march, 0);
  for (Note& n : song.lowLead) n.pitch -= 12;
  for (std::size_t i = 0; i < march.chords.size(); ++i) {
    const Chord chord = ParseChord(march.chords[i]);
    const double bar = 4.0 * i;
    const bool last = i + 1 == march.chords.size();
    if (last) {
      for (std::size_t t = 0; t < 3; ++t) song.pad.push_back({bar, 4, Voiced(chord, int(t), 55)});
      song.bass.push_back({bar, 4, Voiced(chord, 0, 36)});
      for (int k = 0; k < 12; ++k) song.drums.push_back({bar + k / 6.0, Drum::Snare, 0.3 + 0.05 * k});
      song.drums.push_back({bar + 2, Drum::Crash, 1.0});
      song.drums.push_back({bar + 2, Drum::Kick, 1.0});
    } else {
      MarchBass(song, chord, bar);
      MarchStabs(song, chord, bar);
      MarchDrums(song, bar, i % 4 == 0);
    }
  }
  song.lengthBeats = 4.0 * march.chords.size() + 3;
  return song;
}

}  // namespace assetgen
