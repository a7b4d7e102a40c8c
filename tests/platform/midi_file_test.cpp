/*
 * Builds MIDI files from the fixture's byte helpers and checks the time at which their last note
 * ends, or that they are refused. MidiNotesEndMs works on bytes in memory; ReadMidiFile adds the
 * checks on the file itself and returns the bytes together with that time. Apart from the SMPTE
 * case, 480 ticks make a beat, and a beat lasts 500 ms until a tempo event changes it.
 */
#include "platform/music/midi_file.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/common/midi_fixture.h"
#include "tests/common/temp_folder.h"

namespace nurariko {
namespace {

using testing::MidiBigEndian;
using testing::MidiHeader;
using testing::MidiTrack;
using testing::MidiVlq;
using testing::OneNoteMidi;

// Events without their delta time: each use in a track puts a MidiVlq before them.
const std::string kNoteOn = "\x90\x3C\x64", kNoteOff = "\x80\x3C\x00";

// The seed is fixed, so each run tests the same bytes and a failure can be repeated.
std::string RandomBytes(std::size_t n) {
  std::mt19937 random(27);
  std::string out(n, '\0');
  for (char& c : out) c = char(random());
  return out;
}

TEST(MidiFile, ABogusHeaderOrAFileWithoutNotesIsRefused) {
  // A track that is accepted under a good header, so the cases that use it are refused for what
  // stands before it.
  const std::string note = MidiVlq(0) + kNoteOn + MidiVlq(480) + kNoteOff;
  struct Case {
    const char* name;
    std::string bytes;
  } const cases[] = {
      {"header length past the file, format 9, no tracks, random bytes",
       "MThd" + MidiBigEndian(0x7FFFFFFF, 4) + MidiBigEndian(9, 2) + MidiBigEndian(0, 2) +
           MidiBigEndian(96, 2) + RandomBytes(2000)},
      {"format 9", MidiHeader(9, 1) + MidiTrack(note)},
      {"no tracks", MidiHeader(0, 0) + MidiTrack(note)},
      {"division 0", MidiHeader(0, 1, 0) + MidiTrack(note)},
      {"header of 5 bytes", "MThd" + MidiBigEndian(5, 4) + std::string(5, '\1') + MidiTrack(note)},
      {"header cut short", MidiHeader(0, 1).substr(0, 12)},
      {"a header without its track", MidiHeader(0, 1)},
      {"a track without a note", MidiHeader(0, 1) + MidiTrack(MidiVlq(0) + std::string("\xC0\x05", 2))},
      {"only a chunk of another kind", MidiHeader(0, 1) + "XTrk" + MidiBigEndian(8, 4) + note},
      {"notes that all end at 0 ms",
       MidiHeader(0, 1) + MidiTrack(MidiVlq(0) + kNoteOn + MidiVlq(0) + kNoteOff)},
      {"not MIDI at all", RandomBytes(2000)},
      {"nothing", ""},
  };
  // A refusal is a result without a value. Notes that end at 0 ms are refused too, rather than
  // given as a length of 0.
  for (const Case& c : cases) EXPECT_FALSE(MidiNotesEndMs(c.bytes)) << c.name;
}

// Files built to cost: a million running-status notes at tick 0, tempo
// changes past the cap, events past the cap. Checked without building a
// table per event, and refused.
TEST(MidiFile, FilesBeyondTheEventBudgetAreRefused) {
  std::string zeroNotes = MidiVlq(0) + kNoteOn;
  // Six bytes are two events in running status: delta 0, key, velocity 0, which releases the note,
  // then delta 0, key, velocity 100. The length is passed because the literal holds zeros, at
  // which it would otherwise be cut.
  for (int i = 0; i < 1'000'000; ++i) zeroNotes += std::string("\0\x3C\x00\0\x3C\x64", 6);
  std::string tempos;
  // One change more than the cap. 500000 microseconds a beat is the tempo that holds without any
  // event, so the changes add work but alter no time.
  for (std::size_t i = 0; i <= kMidiTempoChangeCap; ++i)
    tempos += MidiVlq(1) + "\xFF\x51\x03" + MidiBigEndian(500000, 3);
  std::string events = MidiVlq(0) + kNoteOn;
  for (std::size_t i = 0; i <= kMidiEventCap; ++i) events += MidiVlq(0) + std::string("\xB0\x07\x64", 3);
  // The note ends at a real time, which leaves the number of events as the reason to refuse.
  events += MidiVlq(480) + kNoteOff;
  EXPECT_FALSE(MidiNotesEndMs(MidiHeader(0, 1) + MidiTrack(zeroNotes + MidiVlq(0) + kNoteOff)));
  EXPECT_FALSE(
      MidiNotesEndMs(MidiHeader(0, 1) + MidiTrack(tempos + MidiVlq(0) + kNoteOn + MidiVlq(480) + kNoteOff)));
  EXPECT_FALSE(MidiNotesEndMs(MidiHeader(0, 1) + MidiTrack(events)));
  // Within the caps, the same kinds of file play.
  tempos.resize(kMidiTempoChangeCap / 2 * 7);  // seven bytes a change
  EXPECT_TRUE(
      MidiNotesEndMs(MidiHeader(0, 1) + MidiTrack(tempos + MidiVlq(0) + kNoteOn + MidiVlq(480) + kNoteOff)));
}

TEST(MidiFile, TheNotesEndIsReckonedThroughTheTempoChanges) {
  const std::string tempo60 = MidiVlq(0) + "\xFF\x51\x03" + MidiBigEndian(1000000, 3);  // a beat a second
  // The first event alone carries a status byte. Two notes of 480 ticks follow each other, 500 +
  // 500 = 1000 ms.
  const std::string runningNotes =  // note-offs as note-ons of velocity 0, in running status
      MidiVlq(0) + kNoteOn + MidiVlq(480) + std::string("\x3C\x00", 2) + MidiVlq(0) +
      std::string("\x40\x64", 2) + MidiVlq(480) + std::string("\x40\x00", 2);
  // In the SMPTE case 0xE7 is -25 as a signed byte and 0x28 is 40: 25 x 40 = 1000 ticks a second,
  // so 1500 ticks last 1500 ms whatever the tempo.
  struct Case {
    const char* name;
    std::string bytes;
    // When the last note falls silent, not when the track ends: the first case's 3 s of rest do
    // not count.
    std::uint32_t ms;
  } const cases[] = {
      {"one note of 2 s, then 3 s before the track ends", OneNoteMidi(2000, 3000), 2000},
      {"at 60 beats a minute",
       MidiHeader(0, 1) + MidiTrack(tempo60 + MidiVlq(0) + kNoteOn + MidiVlq(960) + kNoteOff), 2000},
      {"a tempo change halfway",
       MidiHeader(0, 1) + MidiTrack(MidiVlq(0) + kNoteOn + MidiVlq(480) + "\xFF\x51\x03" +
                                    MidiBigEndian(1000000, 3) + MidiVlq(480) + kNoteOff),
       1500},
      {"two tempo changes after the start: 500 ms, then 1000 ms, then 250 ms",
       MidiHeader(0, 1) +
           MidiTrack(MidiVlq(0) + kNoteOn + MidiVlq(480) + "\xFF\x51\x03" + MidiBigEndian(1000000, 3) +
                     MidiVlq(480) + "\xFF\x51\x03" + MidiBigEndian(250000, 3) + MidiVlq(480) + kNoteOff),
       1750},
      {"running status", MidiHeader(0, 1) + MidiTrack(runningNotes), 1000},
      {"format 1: tempo in the first track, notes in the second",
       MidiHeader(1, 2) + MidiTrack(tempo60) + MidiTrack(MidiVlq(0) + kNoteOn + MidiVlq(480) + kNoteOff),
       1000},
      {"SMPTE time, 25 frames of 40 ticks",
       MidiHeader(0, 1, 0xE728) + MidiTrack(MidiVlq(0) + kNoteOn + MidiVlq(1500) + kNoteOff), 1500},
      {"a note never released sounds until its track ends",
       MidiHeader(0, 1) + MidiTrack(MidiVlq(0) + kNoteOn, 1920), 2000},
      {"a file cut short in its track is read as far as it goes",
       (MidiHeader(0, 1) +
        MidiTrack(MidiVlq(0) + kNoteOn + MidiVlq(960) + kNoteOff + MidiVlq(0) + kNoteOn, 960))
           .substr(0, 14 + 8 + 10),
       1000},
  };
  for (const Case& c : cases) {
    const auto ms = MidiNotesEndMs(c.bytes);
    ASSERT_TRUE(ms) << c.name;
    EXPECT_EQ(*ms, c.ms) << c.name;
  }
}

TEST(MidiFile, OnlyARegularFileOfSensibleSizeIsRead) {
  const testing::TempFolder dir;
  const std::string good = dir.Write("good.mid", OneNoteMidi(1000));
  const auto piece = ReadMidiFile(good);
  ASSERT_TRUE(piece);
  EXPECT_EQ(piece->bytes, OneNoteMidi(1000));
  EXPECT_EQ(piece->notesEndMs, 1000u);
  // The file begins with a good piece, so its size is the reason it is refused.
  EXPECT_FALSE(ReadMidiFile(dir.Write("big.mid", OneNoteMidi(1000) + std::string(kMidiFileCap, '\0'))));
  EXPECT_FALSE(ReadMidiFile(dir.Path().string()));
  EXPECT_FALSE(ReadMidiFile(""));
}

}  // namespace
}  // namespace nurariko
