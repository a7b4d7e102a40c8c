/*
 * Parses short pitch, note and chord texts against hand-worked values, then checks two finished
 * songs for length and filled parts. Malformed text has to throw std::invalid_argument.
 */
#include "score.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "songs.h"

namespace assetgen {
namespace {

TEST(Score, PitchNames) {
  // Pitches count semitones with C4 at 60, so F#3 is 12 * 4 + 6 = 54. B9 gives 131, above MIDI's
  // 127.
  const struct {
    const char* name;
    int pitch;
  } cases[] = {{"C4", 60}, {"A4", 69}, {"F#3", 54}, {"Bb5", 82}, {"C-1", 0}, {"B9", 131}};
  for (const auto& c : cases) EXPECT_EQ(ParsePitch(c.name), c.pitch) << c.name;
  for (const char* bad : {"", "H4", "C", "C#", "c4", "C4x"})
    EXPECT_THROW(ParsePitch(bad), std::invalid_argument) << bad;
}

TEST(Score, NotesAdvanceByEighthsAndRestsLeaveGaps) {
  std::vector<Note> part;
  // The number after the slash counts eighths, half a beat each: from beat 4, E5 lasts 1 and the
  // rest 0.5, G5 starts at 5.5 for 1.5, and C6 runs from 7 to 11.
  const double end = AppendNotes(part, "E5/2 r/1 G5/3 |\n C6/8", 4);
  ASSERT_EQ(part.size(), 3u);
  EXPECT_DOUBLE_EQ(part[0].beat, 4);
  EXPECT_DOUBLE_EQ(part[0].beats, 1);
  EXPECT_DOUBLE_EQ(part[1].beat, 5.5);
  EXPECT_DOUBLE_EQ(part[1].beats, 1.5);
  EXPECT_EQ(part[2].pitch, 84);
  EXPECT_DOUBLE_EQ(end, 11);
  for (const char* bad : {"E5", "E5/0", "E5/x", "Q5/2", "E5/2x"})
    EXPECT_THROW(AppendNotes(part, bad, 0), std::invalid_argument) << bad;
}

TEST(Score, Chords) {
  // Tones are semitones above the root, which is kept apart.
  EXPECT_EQ(ParseChord("C").tones, (std::vector<int>{0, 4, 7}));
  EXPECT_EQ(ParseChord("Am").root, 9);
  EXPECT_EQ(ParseChord("Am").tones, (std::vector<int>{0, 3, 7}));
  EXPECT_EQ(ParseChord("G7").tones, (std::vector<int>{0, 4, 7, 10}));
  EXPECT_EQ(ParseChord("F#m").root, 6);
  EXPECT_THROW(ParseChord("Cmaj9"), std::invalid_argument);
}

// Lengths the game and the player rely on: a background loop of over a
// minute, and a fanfare that has finished long before anyone gets bored.
TEST(Songs, LengthsAndEveryPartFilled) {
  const Song tune = BackgroundTune();
  const Song fanfare = Fanfare();
  EXPECT_GE(tune.lengthBeats * tune.SecondsPerBeat(), 60);
  const double fanfareSeconds = fanfare.lengthBeats * fanfare.SecondsPerBeat();
  EXPECT_GE(fanfareSeconds, 15);
  EXPECT_LE(fanfareSeconds, 40);
  for (const Song* song : {&tune, &fanfare}) {
    EXPECT_FALSE(song->lead.empty());
    EXPECT_FALSE(song->bass.empty());
    EXPECT_FALSE(song->drums.empty());
    // A note may end exactly with the song but not after it.
    for (const Note& n : song->lead) EXPECT_LE(n.beat + n.beats, song->lengthBeats);
  }
}

}  // namespace
}  // namespace assetgen
