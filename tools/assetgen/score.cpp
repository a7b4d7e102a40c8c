/*
 * Turns written melodies and chord names into MIDI numbers, beats and semitone lists. AppendNotes
 * cuts the text into tokens, has ParsePitch read each note name, and keeps a running beat that it
 * returns, so one call can start where the last ended. ParseChord also uses ParsePitch, for its
 * root.
 */
#include "score.h"

#include <cctype>
#include <charconv>
#include <stdexcept>

namespace assetgen {

int ParsePitch(std::string_view name) {
  static constexpr int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.empty() || name[0] < 'A' || name[0] > 'G')
    throw std::invalid_argument("bad note name: " + std::string(name));
  int pitch = kSteps[name[0] - 'A'];
  std::size_t i = 1;
  if (i < name.size() && name[i] == '#')
    pitch += 1, ++i;
  else if (i < name.size() && name[i] == 'b')
    pitch -= 1, ++i;
  int octave = 0;
  const auto [end, error] = std::from_chars(name.data() + i, name.data() + name.size(), octave);
  if (error != std::errc() || end != name.data() + name.size() || i == name.size())
    throw std::invalid_argument("bad note name: " + std::string(name));
  // The added 1 makes C4 come out as 60; "Bb5" gives 11 - 1 + 12 * 6 = 82. An accidental may cross
  // the octave line: "Cb4" is 59.
  return pitch + 12 * (octave + 1);
}

double AppendNotes(std::vector<Note>& part, std::string_view text, double startBeat) {
  double beat = startBeat;
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (std::isspace(static_cast<unsigned char>(text[pos])) || text[pos] == '|') {
      ++pos;
      continue;
    }
    const std::size_t end = text.find_first_of(" \t\n|", pos);
    const std::string_view token = text.substr(pos, end == std::string_view::npos ? text.npos : end - pos);
    pos = end == std::string_view::npos ? text.size() : end;
    const std::size_t slash = token.find('/');
    int eighths = 0;
    // Notes read before a bad token stay in `part` when this throws.
    if (slash == token.npos ||
        std::from_chars(token.data() + slash + 1, token.data() + token.size(), eighths).ptr !=
            token.data() + token.size() ||
        eighths <= 0)
      throw std::invalid_argument("bad note: " + std::string(token));
    const std::string_view name = token.substr(0, slash);
    // Halving turns eighths into beats, so "C6/3" lasts 1.5. A rest moves the beat on without
    // adding a note.
    if (name != "r") part.push_back({beat, eighths / 2.0, ParsePitch(name)});
    beat += eighths / 2.0;
  }
  return beat;
}

Chord ParseChord(std::string_view name) {
  const bool sharpOrFlat = name.size() > 1 && (name[1] == '#' || name[1] == 'b');
  // The octave is there to satisfy ParsePitch and % 12 drops it again: "F#" becomes 66, then 6.
  const int root = ParsePitch(std::string(name.substr(0, sharpOrFlat ? 2 : 1)) + "4") % 12;
  std::string_view quality = name.substr(sharpOrFlat ? 2 : 1);
  Chord chord{root, {0, 4, 7}};
  // Minor and seventh combine: "Am7" ends with tones 0, 3, 7, 10.
  if (!quality.empty() && quality[0] == 'm') {
    chord.tones[1] = 3;
    quality.remove_prefix(1);
  }
  if (quality == "7")
    chord.tones.push_back(10);
  else if (!quality.empty())
    throw std::invalid_argument("bad chord: " + std::string(name));
  return chord;
}

}  // namespace assetgen
