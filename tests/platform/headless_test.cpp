/*
 * Drives the headless platform through the clock, input, sound, music, error and display
 * interfaces, and checks the outcome through the controls that HeadlessPlatform adds. Time moves
 * only by Sleep, Advance or SetNow, so the end of a piece is checked to the millisecond without
 * waiting. Music files are written to a temporary folder first, because the players open paths.
 * What was played or called is kept in records, which the tests compare in order.
 */
#include <gtest/gtest.h>

#include "mp3_fixture.h"
#include "platform/headless/headless_platform.h"
#include "tests/common/midi_fixture.h"
#include "tests/common/temp_folder.h"

namespace nurariko {
namespace {

using Calls = std::vector<std::string>;

class Headless : public ::testing::Test {
 protected:
  Headless() : p_(headless_.platform()) {}

  std::string File(const std::string& name, const std::vector<std::byte>& bytes) {
    const std::string path = dir_ / name;
    testing::WriteBytes(path, bytes);
    return path;
  }
  std::string Mp3File(int frames) {
    return File("piece.mp3", testing::Mp3Bytes(testing::kMpeg1Layer3, frames));
  }
  std::string MidiFile() { return dir_.Write("piece.mid", testing::OneNoteMidi(1000)); }

  // Must stay declared before p_, which is bound to this object's platform(): members are
  // initialised in the order of their declaration.
  HeadlessPlatform headless_;
  Platform& p_;
  testing::TempFolder dir_{"headless"};
};

TEST_F(Headless, ClockMovesOnlyWhenToldAndWraps) {
  EXPECT_EQ(p_.clock.TimeGetTime(), 0u);
  p_.clock.Sleep(25);
  headless_.Advance(5);
  EXPECT_EQ(p_.clock.TimeGetTime(), 30u);
  headless_.SetNow(0xFFFFFFF0u);
  p_.clock.Sleep(0x20);
  // 0xFFFFFFF0 + 0x20 is 0x100000010, of which 32 bits keep 0x10.
  EXPECT_EQ(headless_.Now(), 0x10u);
}

TEST_F(Headless, InputComesInOrderAndButtonsAreSeenAtThePoll) {
  headless_.PushEvent({InputEvent::Kind::KeyDown, 27});
  headless_.PushEvent({InputEvent::Kind::MouseMove, 0, 300, 200});
  InputEvent e;
  ASSERT_TRUE(p_.input.NextEvent(e));
  EXPECT_EQ(e.key, 27);
  ASSERT_TRUE(p_.input.NextEvent(e));
  EXPECT_EQ(e.kind, InputEvent::Kind::MouseMove);
  EXPECT_EQ(e.x, 300);
  EXPECT_FALSE(p_.input.NextEvent(e));

  headless_.SetButton(1, true);
  EXPECT_FALSE(p_.input.MouseButtonDown(1)) << "not polled yet";
  // The poll takes over the button state, so a change between two polls stays unseen until the
  // next one.
  p_.input.PollMouse();
  EXPECT_TRUE(p_.input.MouseButtonDown(1));
  EXPECT_FALSE(p_.input.MouseButtonDown(0));
  EXPECT_FALSE(p_.input.MouseButtonDown(2));
}

TEST_F(Headless, SoundPlaysAreRecordedForValidChannelsOnly) {
  // The file does not exist, yet the wave gets an id and keeps its path: no sound file is needed
  // to test what is played.
  const auto id = p_.sound.LoadWave("/missing/shoot.wav");
  p_.sound.AssignWave(0, id);
  p_.sound.AssignWave(10, id);
  // Channels 0 to 9 are valid. 9 is recorded although no wave was assigned to it; -1 and 10 are
  // dropped.
  for (int channel : {0, 9, -1, 10, 0}) p_.sound.PlayChannel(channel);
  EXPECT_EQ(headless_.TakeSoundPlays(), (std::vector<int>{0, 9, 0}));
  EXPECT_TRUE(headless_.TakeSoundPlays().empty());
  EXPECT_EQ(headless_.ChannelWave(0), "/missing/shoot.wav");
  EXPECT_EQ(headless_.ChannelWave(1), "");
}

TEST_F(Headless, Mp3PlaysForItsRealDurationUntilStoppedOrClosed) {
  // 13031 ms at its 128 kbit/s by its head; its 500 frames last 13061 ms.
  const std::string path = Mp3File(500);
  Mp3Info info;
  p_.mp3.Mp3Open(path, info);
  EXPECT_EQ(info.Mp3Seconds, 13);
  EXPECT_EQ(headless_.Mp3Playing(), "") << "opened, not started";
  p_.mp3.Mp3Play();
  // The counted frames decide, not the guess from the head: at 13060 ms the piece has outlasted
  // the guessed 13031 and still plays.
  headless_.Advance(13060);
  EXPECT_EQ(headless_.Mp3Playing(), path);
  headless_.Advance(1);
  EXPECT_EQ(headless_.Mp3Playing(), "");

  p_.mp3.Mp3Play();  // from the beginning again
  headless_.Advance(5000);
  EXPECT_EQ(headless_.Mp3Playing(), path);
  p_.mp3.Mp3Stop();
  EXPECT_EQ(headless_.Mp3Playing(), "");
  // Started again so that Mp3Close has a playing piece to end.
  p_.mp3.Mp3Play();
  p_.mp3.Mp3Close();
  EXPECT_EQ(headless_.Mp3Playing(), "");
  EXPECT_EQ(headless_.TakeMusicCalls(),
            (Calls{"Mp3Open " + path, "Mp3Play", "Mp3Play", "Mp3Stop", "Mp3Play", "Mp3Close"}));
}

TEST_F(Headless, Mp3CallsAreHarmlessInAnyState) {
  Mp3Info info;
  // A value no failed open would give, so that the 0 below proves the field was written.
  info.Mp3Seconds = 99;
  p_.mp3.Mp3Stop();
  p_.mp3.Mp3Close();
  p_.mp3.Mp3Open("", info);
  EXPECT_EQ(info.Mp3Seconds, 0);
  p_.mp3.Mp3Play();
  EXPECT_EQ(headless_.Mp3Playing(), "");
  p_.mp3.Mp3Open("/missing/piece.mp3", info);
  p_.mp3.Mp3Play();
  EXPECT_EQ(headless_.Mp3Playing(), "");
  p_.mp3.Mp3Free();
  // Calls are recorded even when they had no effect; "Mp3Open " with nothing after the space is
  // the open with an empty path.
  EXPECT_EQ(headless_.TakeMusicCalls(), (Calls{"Mp3Stop", "Mp3Close", "Mp3Open ", "Mp3Play",
                                               "Mp3Open /missing/piece.mp3", "Mp3Play", "Mp3Free"}));
}

TEST_F(Headless, MidiOpensOnlyMidiFiles) {
  EXPECT_FALSE(p_.midi.MidiOpen("/missing/piece.mid"));
  EXPECT_FALSE(
      p_.midi.MidiOpen(File("fake.mid", {std::byte{'R'}, std::byte{'I'}, std::byte{'F'}, std::byte{'F'}})));
  // The first half of the "MThd" mark only: a file shorter than the mark must be refused as well.
  EXPECT_FALSE(p_.midi.MidiOpen(File("short.mid", {std::byte{'M'}, std::byte{'T'}})));
  // After failed opens there is no piece, so playing does nothing.
  p_.midi.MidiPlay();
  EXPECT_FALSE(p_.midi.MidiIsPlaying());
  EXPECT_TRUE(p_.midi.MidiOpen(MidiFile()));
}

TEST_F(Headless, MidiStopKeepsThePositionAndRewindGoesBackToTheStart) {
  const std::string path = MidiFile();
  headless_.SetMidiLengthMs(1000);
  ASSERT_TRUE(p_.midi.MidiOpen(path));
  EXPECT_FALSE(p_.midi.MidiIsPlaying());
  p_.midi.MidiPlay();
  headless_.Advance(400);
  EXPECT_TRUE(p_.midi.MidiIsPlaying());
  p_.midi.MidiStop();
  // Time that passes while stopped does not count towards the position, though it is five times
  // the length of the piece.
  headless_.Advance(5000);
  EXPECT_FALSE(p_.midi.MidiIsPlaying());
  EXPECT_EQ(headless_.MidiPlaying(), "");

  p_.midi.MidiPlay();  // on from 400 ms: 600 ms left
  headless_.Advance(599);
  EXPECT_EQ(headless_.MidiPlaying(), path);
  headless_.Advance(1);
  EXPECT_FALSE(p_.midi.MidiIsPlaying());
  // Unlike Mp3Play, which starts over, MidiPlay goes on from the position reached; only MidiRewind
  // sets it back.
  p_.midi.MidiPlay();
  EXPECT_FALSE(p_.midi.MidiIsPlaying()) << "at the end there is nothing left to play";

  p_.midi.MidiStop();
  p_.midi.MidiRewind();
  p_.midi.MidiPlay();
  // One millisecond short of the full 1000, which shows that the rewind went back to 0 and not to
  // the earlier stop at 400.
  headless_.Advance(999);
  EXPECT_TRUE(p_.midi.MidiIsPlaying());
  p_.midi.MidiClose();
  EXPECT_FALSE(p_.midi.MidiIsPlaying());
  p_.midi.MidiPlay();
  EXPECT_FALSE(p_.midi.MidiIsPlaying());
}

TEST_F(Headless, TheTwoPlayersAreIndependent) {
  const std::string mp3 = Mp3File(500), midi = MidiFile();
  Mp3Info info;
  p_.mp3.Mp3Open(mp3, info);
  p_.mp3.Mp3Play();
  ASSERT_TRUE(p_.midi.MidiOpen(midi));
  p_.midi.MidiPlay();
  p_.mp3.Mp3Stop();
  EXPECT_EQ(headless_.MidiPlaying(), midi);
  // Started again so that closing the MIDI piece has a playing MP3 it could wrongly stop.
  p_.mp3.Mp3Play();
  p_.midi.MidiClose();
  EXPECT_EQ(headless_.Mp3Playing(), mp3);
}

TEST_F(Headless, ErrorsAreRecordedAndAHaltThrows) {
  p_.errors.DefaultErrorReport("cannot write record1.dat");
  // Halt throws instead of ending the program, so the test can go on; its message is recorded
  // before the throw, in the same list as plain reports.
  EXPECT_THROW(p_.errors.Halt("no archive"), HeadlessHalt);
  EXPECT_EQ(headless_.ErrorReports(), (Calls{"cannot write record1.dat", "no archive"}));
}

TEST_F(Headless, DisplayIsTheGamesScreenAndRemembersTheCursor) {
  EXPECT_EQ(p_.display.ScreenWidth(), 640);
  EXPECT_EQ(p_.display.ScreenHeight(), 480);
  EXPECT_FALSE(p_.display.IsDeviceLost());
  p_.display.ShowCursor(false);
  EXPECT_FALSE(headless_.CursorShown());
}

}  // namespace
}  // namespace nurariko
