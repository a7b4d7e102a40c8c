// Music written as note data: parts of notes on a beat grid, drum hits, and
// the chords the accompaniment is built from.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

struct Note {
  double beat;   // start, in beats from the top of the piece
  double beats;  // length
  int pitch;     // MIDI note number, 60 = middle C
};

// Notes written as "E5/2 G5/2 C6/3 r/1 | ..." with lengths in eighth notes,
// "r" a rest and "|" a bar line (ignored), appended to `part` from `startBeat`.
// Returns the beat after the last note. Throws std::invalid_argument on a
// token it cannot read.
double AppendNotes(std::vector<Note>& part, std::string_view text, double startBeat);
// "C4", "F#3", "Bb5" -> MIDI number.
int ParsePitch(std::string_view name);

struct Chord {
  int root;                // pitch class 0..11 (C = 0)
  std::vector<int> tones;  // semitones above the root
};
// "C", "Am", "G7", "Dm", "F#m", "Bb".
Chord ParseChord(std::string_view name);

enum class Drum { Kick, Snare, Hat, OpenHat, Crash };
struct DrumHit {
  double beat;
  Drum drum;
  double velocity;  // 0..1
};

struct Song {
  double bpm = 120;
  double lengthBeats = 0;
  // Played over and over: what rings past the end sounds over the start of
  // the next time round, so the rendering folds it there.
  bool loops = false;
  std::vector<Note> lead, lowLead, bass, chords, pad;
  std::vector<DrumHit> drums;
  double SecondsPerBeat() const { return 60.0 / bpm; }
};

}  // namespace assetgen
