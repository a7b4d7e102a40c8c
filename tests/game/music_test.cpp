/*
 * Drives the background music's set-up, monitor, Z toggle and fanfare on a headless platform,
 * where a test moves the clock by hand and nothing sounds. The platform logs each player call as
 * text, and taking the log empties it, so an expected list covers just the calls since the last
 * take. MusicSetUp chooses and starts a piece from settei.ini; MusicMonitor, run on later passes,
 * notices its end and repeats it or draws the next. The fixture tests call these functions
 * directly, while the MusicInPlay tests reach them through a whole game's ticks and keys.
 */
#include "game/music/music.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/core/game.h"
#include "platform/headless/headless_platform.h"
#include "platform/music/mp3_duration.h"
#include "tests/common/midi_fixture.h"
#include "tests/game/game_fixture.h"
#include "tests/game/round_helpers.h"
#include "tests/platform/mp3_fixture.h"

namespace nurariko {
namespace {

using Calls = std::vector<std::string>;

// One MPEG-1 layer III frame (128 kbit/s, 44.1 kHz) whose Xing header claims
// enough frames for `seconds` of play: what the players read as the length.
std::string Mp3Lasting(int seconds) {
  // A frame holds 1152 samples, and the count is rounded up so that the length in whole seconds
  // does not fall one short. For 3 s this gives 115 frames, or 3.004 s, where 114 would last 2.98
  // s. The product needs 64 bits: from 98 s on it no longer fits in 32.
  const std::uint32_t frames = std::uint32_t((std::uint64_t(seconds) * 1000 * 44100 + 1151999) / 1152000);
  // 417 bytes is the frame size at this rate: 144 * 128000 / 44100, rounded down.
  std::string frame(417, '\0');
  frame.replace(0, 4, "\xFF\xFB\x90\x00", 4);
  // The tag stands after the 4-byte header and 32 bytes of side information. Its last flag bit
  // says that a frame count follows, which is why the count goes to byte 44, high byte first. The
  // explicit lengths keep the zero bytes inside the literals.
  frame.replace(36, 8, "Xing\0\0\0\x01", 8);
  for (int i = 0; i < 4; ++i) frame[std::size_t(44 + i)] = char((frames >> (24 - 8 * i)) & 0xFF);
  return frame;
}

const std::string kMidi = testing::OneNoteMidi(1000);

// Gives each test its own data and user folders, a 3 s default piece and a 20 s fanfare. hp_ must
// stay declared before g_, because the game is built from the platform and members are built in
// the order of their declaration.
class MusicTest : public ::testing::Test {
 protected:
  MusicTest() : data_(testing::MakeTempDir("music-data")), user_(testing::MakeTempDir("music-user")) {
    g_.s.display.DataDir = data_.string() + "/";
    g_.s.display.UserDataDir = user_.string() + "/";
    Put(data_ / "tamsu01.mp3", Mp3Lasting(3));
    Put(data_ / "parade.mp3", Mp3Lasting(20));
    hp_.SetNow(100000);
  }
  ~MusicTest() override {
    std::filesystem::remove_all(data_);
    std::filesystem::remove_all(user_);
  }

  // Creates missing parent folders and returns the path as text, ready for a settings line or an
  // expected call.
  static std::string Put(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    testing::WriteFile(path, bytes);
    return path.string();
  }
  // Replaces the whole file, so nothing from an earlier case's settings is left behind.
  void Settings(const std::string& bgm) { Put(user_ / "settei.ini", "[BGM]\r\n" + bgm); }
  std::string Default() const { return (data_ / "tamsu01.mp3").string(); }

  // The set-up as the title screen runs it, with its calls taken.
  Calls RunSetUp() {
    EXPECT_TRUE(MusicSetUp(g_));
    // The flag is set by hand here. The toggle test relies on it: its first ToggleMusic must find
    // the music on and turn it off.
    g_.s.phase.MusicOn = true;
    return hp_.TakeMusicCalls();
  }
  // Idle passes `stepMs` apart until `ms` have passed, as the main loop runs the monitor.
  Calls Passes(std::uint32_t ms, std::uint32_t stepMs = 1) {
    // The clock moves before each monitor call, and a time that is no multiple of the step is
    // rounded up: 2001 ms in steps of 25 makes 81 passes, or 2025 ms.
    for (std::uint32_t t = 0; t < ms; t += stepMs) {
      hp_.Advance(stepMs);
      MusicMonitor(g_);
    }
    return hp_.TakeMusicCalls();
  }
  // An MP3 piece is started again by closing and reopening its file, so a repeat, a toggle and a
  // return after the fanfare all log these three calls.
  Calls Restart(const std::string& path) { return {"Mp3Close", "Mp3Open " + path, "Mp3Play"}; }

  std::filesystem::path data_, user_;
  HeadlessPlatform hp_;
  Game g_{hp_.platform()};
};

// ------------------------------------------------------------ set-up ----

TEST_F(MusicTest, SetUpChoosesTheFirstPieceFromTheSettings) {
  const std::string song = Put(user_ / "songs/song.mp3", Mp3Lasting(5));
  const std::string midi = Put(user_ / "songs/song.mid", kMidi);
  const std::string lone = Put(user_ / "lone/deep/only.mp3", Mp3Lasting(5));
  // The folder search takes lower-case endings only, so a folder with just these two files counts
  // as empty and the default piece plays.
  Put(user_ / "caps/A.MP3", Mp3Lasting(5));
  Put(user_ / "caps/b.Mid", kMidi);
  // Only modes 1 and 2 leave the default piece, and only if they lead to a file that exists. A
  // folder is searched through its subfolders; a single find is played as a fixed piece, with
  // RandomMode off.
  const struct {
    const char* name;
    std::string settings;  // empty: no settings file
    std::string track;
    bool random;
  } cases[] = {
      {"no settings file", "", Default(), false},
      {"mode 0", "Settei=0\r\nMusicName=" + song, Default(), false},
      {"mode 1", "Settei=1\r\nMusicName=" + song, song, false},
      {"mode 1, MIDI", "Settei=1\r\nMusicName=" + midi, midi, false},
      {"mode 1, file gone", "Settei=1\r\nMusicName=" + song + "x", Default(), false},
      {"mode 1, empty name", "Settei=1\r\nMusicName=\r\n", Default(), false},
      {"mode 1, no name", "Settei=1\r\n", Default(), false},
      {"mode 7", "Settei=7\r\nMusicName=" + song, Default(), false},
      {"mode -3", "Settei=-3\r\n", Default(), false},
      {"mode is text", "Settei=abc\r\n", Default(), false},
      {"mode 2, folder gone", "Settei=2\r\nMusicFolda=" + (user_ / "none").string(), Default(), false},
      {"mode 2, no folder", "Settei=2\r\n", Default(), false},
      {"mode 2, capitals only", "Settei=2\r\nMusicFolda=" + (user_ / "caps").string(), Default(), false},
      {"mode 2, one piece below", "Settei=2\r\nMusicFolda=" + (user_ / "lone").string(), lone, false},
  };
  for (const auto& c : cases) {
    // Both the old settings file and the old music state must go, or the case without a file would
    // read the previous settings and a track could carry over from the case before.
    std::filesystem::remove(user_ / "settei.ini");
    if (!c.settings.empty()) Settings(c.settings);
    g_.s.music = MusicState{};
    const Calls calls = RunSetUp();
    EXPECT_EQ(g_.s.music.CurrentTrack, c.track) << c.name;
    EXPECT_EQ(g_.s.music.RandomMode, c.random) << c.name;
    // The file's ending decides which player is expected. Either way the old piece is closed
    // before the new one is opened.
    const Calls expected = IsMidiTrack(c.track)
                               ? Calls{"Mp3Init", "MidiClose", "MidiOpen " + c.track, "MidiPlay"}
                               : Calls{"Mp3Init", "Mp3Close", "Mp3Open " + c.track, "Mp3Play"};
    EXPECT_EQ(calls, expected) << c.name;
  }
}

// One lookup for every reader: the typeface and the settings program find
// the file in any letter case, and so does the music set-up. A settings file
// that is no text file reads as none, at once.
TEST_F(MusicTest, SettingsFileInAnyLetterCaseSelectsTheMusicAndNoFileReadsAsNone) {
  const std::string song = Put(user_ / "song.mp3", Mp3Lasting(5));
  const std::string bgm = "[BGM]\r\nSettei=1\r\nMusicName=" + song + "\r\n";
  // The last three files would trap a plain read: opening a FIFO without a writer blocks,
  // /dev/zero has no end, and the last one is 1 GB long. That one even begins with valid settings
  // for song, so the default piece shows that it is refused as a whole.
  const struct {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    std::string track;
  } cases[] = {
      {"Settei.ini", [&](const auto& p) { Put(p, bgm); }, song},
      {"SETTEI.INI", [&](const auto& p) { Put(p, bgm); }, song},
      {"settei.ini", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, Default()},
      {"settei.ini", [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); }, Default()},
      {"settei.ini",
       [&](const auto& p) {
         Put(p, bgm);
         std::filesystem::resize_file(p, std::uintmax_t(1) << 30);  // sparse: 1 GB of mostly nothing
       },
       Default()},
  };
  for (const auto& c : cases) {
    c.make(user_ / c.name);
    g_.s.music = MusicState{};
    RunSetUp();
    EXPECT_EQ(g_.s.music.CurrentTrack, c.track) << c.name;
    // The last three cases share one name, and mkfifo and create_symlink fail where a file already
    // exists. Removing the symlink leaves its target alone.
    std::filesystem::remove(user_ / c.name);
  }
}

// The set-up knows lower-case endings only, so for .MP3 it initialises the player and opens
// nothing. The track is still chosen, and the first monitor pass opens it and reads its length of
// 5 s.
TEST_F(MusicTest, PieceOfAnotherKindIsLeftToTheMonitorWhichPlaysItAsMp3) {
  const std::string caps = Put(user_ / "SONG.MP3", Mp3Lasting(5));
  Settings("Settei=1\r\nMusicName=" + caps);
  EXPECT_EQ(RunSetUp(), Calls{"Mp3Init"});
  EXPECT_EQ(Passes(1), Restart(caps));
  EXPECT_EQ(g_.s.music.Mp3Info_.Mp3Seconds, 5);
}

TEST_F(MusicTest, EscWhileTheSetUpWaitsAbandonsIt) {
  const std::string folder = user_.string() + "/songs";
  Put(folder + "/a.mp3", Mp3Lasting(5));
  // The first setting leads through a folder search and the second straight to the default piece;
  // Esc must win on both ways.
  for (const std::string& settings :
       {std::string("Settei=2\r\nMusicFolda=") + folder, std::string("Settei=0")}) {
    Settings(settings);
    // Fresh flags clear the CloseRequested left by the previous round, which would otherwise
    // satisfy the check below without any key.
    g_.s.phase = PhaseFlags{};
    g_.s.phase.TitleActive = true;
    // The key is queued before the call, so the set-up has to take events itself while it waits;
    // no main loop runs here to do it.
    hp_.PushEvent(InputEvent{InputEvent::Kind::KeyDown, VK_ESCAPE_KEY, 0, 0, MouseButton::Left});
    EXPECT_FALSE(MusicSetUp(g_)) << settings;
    EXPECT_TRUE(g_.s.phase.CloseRequested);
    const Calls calls = hp_.TakeMusicCalls();
    // Other calls are allowed; what matters is that no player was initialised and no piece opened
    // after the player gave up.
    EXPECT_TRUE(std::none_of(calls.begin(), calls.end(), [](const std::string& c) {
      return c == "Mp3Init" || c.starts_with("Mp3Open") || c.starts_with("MidiOpen");
    })) << settings;
  }
}

// ----------------------------------------------------------- monitor ----

TEST_F(MusicTest, SinglePieceRepeatsOneSecondAfterItsLength) {
  const std::string song = Put(user_ / "long.mp3", Mp3Lasting(180));
  Settings("Settei=1\r\nMusicName=" + song);
  RunSetUp();
  EXPECT_EQ(g_.s.music.Mp3Info_.Mp3Seconds, 180);
  // 180 s plus the second of grace is 181000 ms. The end needs more than that, so the pass at
  // exactly 181000 stays silent and the next millisecond restarts the piece. The second round
  // shows that the time is counted anew from the restart.
  EXPECT_TRUE(Passes(181000, 25).empty());
  EXPECT_EQ(Passes(1), Restart(song));
  EXPECT_TRUE(Passes(181000, 25).empty());
  EXPECT_EQ(Passes(1), Restart(song));
}

// Without a length header the head's guess from the first frame's bit rate is
// far off both ways; the piece still repeats at its true length (whole
// seconds and the second of grace, as every MP3 piece).
TEST_F(MusicTest, AVariableBitRatePieceWithoutALengthHeaderRepeatsAtItsTrueLength) {
  using testing::kMpeg1Layer3At32;
  using testing::kMpeg1Layer3At320;
  const double trueMs = 766 * testing::kMp3FrameMs;  // 20.0 s
  for (const bool loudIntro : {true, false}) {
    // Twenty frames at one bit rate are followed by 746 at the other, 766 in all. A guess from the
    // loud start comes out too short, one from the quiet start too long.
    const auto frames = loudIntro ? testing::VbrMp3Bytes(20, kMpeg1Layer3At320, 746, kMpeg1Layer3At32)
                                  : testing::VbrMp3Bytes(20, kMpeg1Layer3At32, 746, kMpeg1Layer3At320);
    const std::string song =
        Put(user_ / "vbr.mp3", std::string(reinterpret_cast<const char*>(frames.data()), frames.size()));
    Settings("Settei=1\r\nMusicName=" + song);
    RunSetUp();
    // Checks the premise: if the head already gave 20 s, the rest would not show that the length
    // is corrected later.
    EXPECT_NE(g_.s.music.Mp3Info_.Mp3Seconds, 20) << "the head guessed wrong";
    for (int round = 0; round < 2; ++round) {
      // Counts the silent passes only, so the restart itself falls at waited + 25. With 20 whole
      // seconds and one of grace the pass at 21000 is still silent and the one at 21025 restarts,
      // leaving waited at 21000. The cap of 300000 turns a piece that never repeats into a failure
      // instead of a hang.
      std::uint32_t waited = 0;
      while (Passes(25, 25).empty() && waited < 300000) waited += 25;
      EXPECT_GE(waited + 25, trueMs) << "loud intro " << loudIntro << ", round " << round;
      EXPECT_LE(waited, 21000u) << "loud intro " << loudIntro << ", round " << round;
    }
  }
}

TEST_F(MusicTest, EndIsFoundAcrossTheTimersWrapAround) {
  // The clock reaches zero after 1000 ms, in the middle of the piece. The end must therefore be
  // judged by the unsigned difference of the times; the start time stays larger than the current
  // time after the wrap.
  hp_.SetNow(0xFFFFFFFFu - 999);  // the default piece (3 s) starts 1 s before the wrap
  RunSetUp();
  EXPECT_TRUE(Passes(4000).empty());
  EXPECT_EQ(Passes(1), Restart(Default()));
}

TEST_F(MusicTest, MissingDefaultPieceIsReopenedAboutOnceASecond) {
  std::filesystem::remove(data_ / "tamsu01.mp3");
  EXPECT_EQ(RunSetUp(), (Calls{"Mp3Init", "Mp3Close", "Mp3Open " + Default(), "Mp3Play"}));
  // A file that cannot be opened has length 0, so only the second of grace is left and the next
  // try comes after 1001 ms. This keeps the monitor from reopening it on each pass.
  EXPECT_EQ(g_.s.music.Mp3Info_.Mp3Seconds, 0);
  EXPECT_TRUE(Passes(1000).empty());
  EXPECT_EQ(Passes(1), Restart(Default()));
}

TEST_F(MusicTest, RandomModePlaysEveryPieceOncePerCycleAndGoesOn) {
  const std::string folder = (user_ / "three").string();
  const std::set<std::string> pieces = {Put(folder + "/a.mp3", Mp3Lasting(1)),
                                        Put(folder + "/sub/b.mp3", Mp3Lasting(1)),
                                        Put(folder + "/c.mp3", Mp3Lasting(1))};
  Settings("Settei=2\r\nMusicFolda=" + folder);
  std::vector<std::string> played;
  const auto collect = [&](const Calls& calls) {
    // The prefix "Mp3Open " is eight characters long; what follows is the path.
    for (const std::string& call : calls)
      if (call.starts_with("Mp3Open ")) played.push_back(call.substr(8));
  };
  collect(RunSetUp());
  EXPECT_TRUE(g_.s.music.RandomMode);
  EXPECT_EQ(g_.s.music.TrackCount, 3);
  for (int piece = 1; piece < 30; ++piece) {
    // The piece ends after 2000 ms, so the change falls on the pass at 2025, which is also the
    // last of the 81. Each call thus sees exactly one change, and the next piece starts level with
    // the next call.
    const Calls calls = Passes(2001, 25);  // each piece lasts 1 s, plus the second of grace
    ASSERT_EQ(calls.size(), 4u) << "piece " << piece;
    EXPECT_EQ(calls[0], "Mp3Close");
    collect(calls);
  }
  ASSERT_EQ(played.size(), 30u);
  // Thirty plays make ten groups of three. A set of three plays can equal the three pieces only if
  // none was repeated; the order within a cycle is left free.
  for (std::size_t cycle = 0; cycle < 10; ++cycle) {
    const std::set<std::string> once(played.begin() + std::ptrdiff_t(3 * cycle),
                                     played.begin() + std::ptrdiff_t(3 * cycle + 3));
    EXPECT_EQ(once, pieces) << "cycle " << cycle;
  }
}

TEST_F(MusicTest, MidiIsAskedByTheClockAndRepeatedWhenIdle) {
  const std::string midi = Put(user_ / "song.mid", kMidi);
  Settings("Settei=1\r\nMusicName=" + midi);
  // The headless device plays a MIDI piece for this long, and its answer to MidiIsPlaying follows
  // from it.
  hp_.SetMidiLengthMs(1000);
  RunSetUp();
  // The device is asked once 10 ms have passed since the last question: nine passes are silent and
  // the tenth asks.
  EXPECT_TRUE(Passes(9).empty());
  EXPECT_EQ(Passes(1), Calls{"MidiIsPlaying"});  // 10 ms in: still playing
  EXPECT_TRUE(Passes(9).empty());
  // Time jumps past the end without a monitor pass, and the next pass finds the device idle. A
  // MIDI piece is rewound and played again without being reopened.
  hp_.Advance(2000);
  EXPECT_EQ(Passes(1), (Calls{"MidiIsPlaying", "MidiStop", "MidiRewind", "MidiPlay"}));
  EXPECT_EQ(hp_.MidiPlaying(), midi);
  // Many passes in one millisecond ask once at most; a pass after a Tick's sleep asks.
  for (int i = 0; i < 100; ++i) MusicMonitor(g_);
  EXPECT_TRUE(hp_.TakeMusicCalls().empty());
  hp_.Advance(22);
  MusicMonitor(g_);
  EXPECT_EQ(hp_.TakeMusicCalls(), Calls{"MidiIsPlaying"});
}

TEST_F(MusicTest, RandomMidiPieceEndsIntoTheNextDraw) {
  const std::string folder = (user_ / "two").string();
  const std::string a = Put(folder + "/a.mid", kMidi), b = Put(folder + "/b.mid", kMidi);
  Settings("Settei=2\r\nMusicFolda=" + folder);
  hp_.SetMidiLengthMs(100);
  RunSetUp();
  // The first draw is random, but a cycle plays each piece once, so with two pieces the second is
  // sure to be the other one.
  const std::string first = g_.s.music.CurrentTrack;
  const std::string second = first == a ? b : a;
  // These passes only bring the piece to 95 ms; their calls are taken and thrown away so that the
  // next list holds the change alone.
  Passes(95, 5);
  EXPECT_EQ(Passes(5, 5),  // the piece ends 100 ms in
            (Calls{"MidiIsPlaying", "MidiStop", "MidiClose", "MidiClose", "MidiOpen " + second, "MidiPlay"}));
  EXPECT_EQ(g_.s.music.CurrentTrack, second);
}

// Checked beside the game (a piece of four million tempo changes, or notes
// that end at 0 ms): the refusal comes at a monitor pass, and the default
// piece takes over there as at once.
TEST_F(MusicTest, MidiFileRefusedAfterItsCheckGivesWayToTheDefaultPiece) {
  hp_.CheckMidiLater(true);
  // The one note starts and ends at time 0, so the piece has no length to play.
  const std::string zero = Put(
      user_ / "zero.mid",
      testing::MidiHeader(0, 1) +
          testing::MidiTrack(testing::MidiVlq(0) + "\x90\x3C\x64" + testing::MidiVlq(0) + "\x80\x3C\x00"));
  Settings("Settei=1\r\nMusicName=" + zero);
  // With the check still pending the set-up sees an ordinary start, down to MidiPlay; the refusal
  // shows first when the monitor asks, 10 ms later.
  EXPECT_EQ(RunSetUp(), (Calls{"Mp3Init", "MidiClose", "MidiOpen " + zero, "MidiPlay"}));
  EXPECT_EQ(Passes(10, 10), (Calls{"MidiIsPlaying", "MidiRefused", "MidiClose", "Mp3Close",
                                   "Mp3Open " + Default(), "Mp3Play"}));
  EXPECT_EQ(g_.s.music.CurrentTrack, Default());
}

TEST_F(MusicTest, MidiFileTheDeviceRefusesGivesWayToTheDefaultPiece) {
  const std::string bad = Put(user_ / "broken.mid", "not a MIDI file");
  Settings("Settei=1\r\nMusicName=" + bad);
  // Here the refusal comes from MidiOpen itself, so no MidiPlay is logged and the set-up goes on
  // to the default piece in the same call.
  EXPECT_EQ(RunSetUp(), (Calls{"Mp3Init", "MidiClose", "MidiOpen " + bad, "Mp3Close", "Mp3Open " + Default(),
                               "Mp3Play"}));
  EXPECT_EQ(g_.s.music.CurrentTrack, Default());
  EXPECT_EQ(hp_.Mp3Playing(), Default());
  // The default piece is now the current track in full: it repeats after its own 3 s plus the
  // second of grace, and the broken file is not tried again.
  EXPECT_EQ(Passes(4001), Restart(Default()));
}

// --------------------------------------------------- Z and the fanfare ----

TEST_F(MusicTest, ToggleStopsAndRestartsTheSamePieceFromItsStart) {
  const std::string midi = Put(user_ / "song.mid", kMidi);
  struct {
    std::string settings;
    Calls off, on;
  } cases[] = {
      {"Settei=0", {"Mp3Stop"}, Restart(Default())},
      {"Settei=1\r\nMusicName=" + midi, {"MidiStop"}, {"MidiRewind", "MidiPlay"}},
  };
  for (const auto& c : cases) {
    Settings(c.settings);
    g_.s.music = MusicState{};
    RunSetUp();
    // Lets the piece get under way and empties the log, so that the next take holds the toggle's
    // calls alone.
    Passes(500);
    ToggleMusic(g_);
    EXPECT_FALSE(g_.s.phase.MusicOn);
    EXPECT_EQ(hp_.TakeMusicCalls(), c.off);
    hp_.Advance(10000);
    ToggleMusic(g_);
    EXPECT_TRUE(g_.s.phase.MusicOn);
    EXPECT_EQ(hp_.TakeMusicCalls(), c.on);
    if (IsMidiTrack(g_.s.music.CurrentTrack)) {
      // The restart also resets the time of the last question. Otherwise the ten seconds of
      // silence would count as waiting and the next pass would ask the device at once.
      EXPECT_EQ(g_.s.music.MidiPolledAt, hp_.Now()) << "asked again after a while";
    }
  }
  EXPECT_EQ(hp_.MidiPlaying(), midi);
}

// Without a set-up the track is empty and the music off, so the first toggle turns it on and tries
// to open "". The length is 0, and the monitor tries again after 1001 ms, as for a missing file.
TEST_F(MusicTest, ToggleBeforeAnySetUpOpensTheEmptyPath) {
  ToggleMusic(g_);
  EXPECT_EQ(hp_.TakeMusicCalls(), Restart(""));
  EXPECT_EQ(Passes(1001), Restart(""));
}

TEST_F(MusicTest, FanfarePlaysSixSecondsAfterTheClearWhetherMusicIsOnOrOff) {
  for (const bool musicOn : {true, false}) {
    RunSetUp();
    // A copy, not a reference: the fanfare must leave the chosen track and its start time alone,
    // because the game later goes back to that piece.
    const MusicState before = g_.s.music;
    g_.s.phase.MusicOn = musicOn;
    g_.s.phase.GameClearShown = true;
    g_.s.phase.ParadeStarted = false;
    g_.s.phase.GameClearTime = hp_.Now();
    // The cue is due at 6000 ms exactly: nothing at 5999, the fanfare one millisecond later. It
    // goes by the clear flags and the clock, not by MusicOn.
    hp_.Advance(5999);
    FanfareCue(g_);
    EXPECT_TRUE(hp_.TakeMusicCalls().empty());
    hp_.Advance(1);
    FanfareCue(g_);
    EXPECT_EQ(hp_.TakeMusicCalls(), Restart((data_ / "parade.mp3").string()));
    EXPECT_TRUE(g_.s.phase.ParadeStarted);
    EXPECT_EQ(g_.s.music.CurrentTrack, before.CurrentTrack);
    EXPECT_EQ(g_.s.music.Mp3StartTime, before.Mp3StartTime);
    hp_.Advance(60000);
    FanfareCue(g_);
    EXPECT_TRUE(hp_.TakeMusicCalls().empty()) << "plays once";
  }
}

// ---------------------------------------------------- in a whole game ----

TEST(MusicInPlay, StageClearStopsAndShiftRestartsTheSamePiece) {
  const auto folder = testing::MakeTempDir("music-songs");
  for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) testing::WriteFile(folder / name, Mp3Lasting(100));
  testing::StartedGame game([&](const std::filesystem::path& dir) {
    testing::WriteFile(dir / "settei.ini", "[BGM]\r\nSettei=2\r\nMusicFolda=" + folder.string() + "\r\n");
  });
  testing::StartPlayingWithMusic(game);
  auto& s = game.s();
  ASSERT_TRUE(s.phase.MusicOn);
  const std::string piece = s.music.CurrentTrack;
  EXPECT_TRUE(piece.starts_with(folder.string()));
  game.hp().TakeMusicCalls();

  // At 29 correct answers the next captured idiom clears the stage.
  s.score.CorrectCount = 29;
  testing::CaptureIdiom(game.g(), 0);
  ASSERT_TRUE(s.phase.StageCleared);
  EXPECT_EQ(game.hp().TakeMusicCalls(), Calls{"Mp3Stop"});
  // The pieces last 100 s, so a monitor still at work after 200 s would have drawn a new one.
  game.hp().Advance(200000);  // long past the piece's end: the monitor rests
  game.Ticks(3);
  EXPECT_TRUE(game.hp().TakeMusicCalls().empty());

  game.KeyNow(VK_SHIFT_KEY);
  EXPECT_EQ(game.hp().TakeMusicCalls(), (Calls{"Mp3Close", "Mp3Open " + piece, "Mp3Play"}));
  EXPECT_EQ(s.music.CurrentTrack, piece);
  // The count of pieces drawn in this cycle is still 1, which shows that Shift reopened the piece
  // without touching the random order.
  EXPECT_EQ(s.music.CyclePlayed, 1) << "no new draw";
  std::filesystem::remove_all(folder);
}

// A game whose settings choose `name`, a file made in the player's folder.
std::unique_ptr<testing::StartedGame> GameWithChosenPiece(const std::string& name, const std::string& bytes) {
  // The settings need the piece's full path, which is known once the game has made its folder, so
  // both files are written inside the callback.
  return std::make_unique<testing::StartedGame>([&](const std::filesystem::path& dir) {
    testing::WriteFile(dir / name, bytes);
    testing::WriteFile(dir / "settei.ini",
                       "[BGM]\r\nSettei=1\r\nMusicName=" + (dir / name).string() + "\r\n");
  });
}

int Count(const Calls& calls, const std::string& prefix) {
  return int(
      std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.starts_with(prefix); }));
}

TEST(MusicInPlay, ARepeatedMidiPieceStartsAgainWithinOneTickOfItsEnd) {
  constexpr std::uint32_t kLengthMs = 1000, kTickMs = 25;
  const auto game = GameWithChosenPiece("song.mid", kMidi);
  // Must come before the ticks that run the set-up, so that the first start already has this
  // length.
  game->hp().SetMidiLengthMs(kLengthMs);
  game->Ticks(25);  // the set-up runs at title Tick 20
  ASSERT_FALSE(game->hp().MidiPlaying().empty());
  for (int round = 0; round < 5; ++round) {
    const std::uint32_t started = game->hp().MidiStartedAt();
    // A hundred ticks are 2.5 s, enough for a piece of 1 s; the bound ends the loop if it never
    // restarts.
    for (int tick = 0; tick < 100 && game->hp().MidiStartedAt() == started; ++tick) game->Ticks(1);
    ASSERT_NE(game->hp().MidiStartedAt(), started) << "round " << round;
    // The difference is unsigned, so a restart before the end would wrap to a huge number and fail
    // here as well.
    EXPECT_LE(game->hp().MidiStartedAt() - (started + kLengthMs), kTickMs) << "round " << round;
  }
}

TEST(MusicInPlay, AnUnplayablePieceIsReopenedEverySecondForAFewKilobytes) {
  std::string garbage;
  for (int i = 0; garbage.size() < (std::size_t(1) << 20); ++i)
    garbage += "no sound here " + std::to_string(i);
  const auto game = GameWithChosenPiece("noise.mp3", garbage);
  game->Ticks(25);
  ASSERT_EQ(game->s().music.Mp3Info_.Mp3Seconds, 0);
  game->hp().TakeMusicCalls();
  const std::uint64_t before = game->hp().Mp3BytesRead();
  game->Ticks(400);  // ten seconds
  // A file of length 0 is retried after more than 1000 ms, which on 25 ms ticks means every 1025
  // ms, about nine times in ten seconds.
  const int opens = Count(game->hp().TakeMusicCalls(), "Mp3Open");
  EXPECT_GE(opens, 8);
  // The allowance grows with the number of opens, so each try may read the head and little more,
  // though the file is over 1 MB.
  EXPECT_LE(game->hp().Mp3BytesRead() - before, std::uint64_t(opens) * (kMp3HeadBytes + 40));
}

TEST(MusicInPlay, ThePieceComesBackAfterTheFanfareForTheCostOfItsHead) {
  const auto frames = testing::Mp3Bytes(testing::kMpeg1Layer3, 5000);  // 130 s, 2 MB
  const auto game = GameWithChosenPiece(
      "long.mp3", std::string(reinterpret_cast<const char*>(frames.data()), frames.size()));
  testing::StartPlayingWithMusic(*game);
  const std::string piece = game->s().music.CurrentTrack;
  ASSERT_EQ(game->hp().Mp3Playing(), piece);

  auto& s = game->s();
  // In stage 2 the thirtieth correct answer clears the game instead of the stage, and that is what
  // cues the fanfare.
  s.score.Stage = 2;
  s.score.CorrectCount = 29;
  testing::CaptureIdiom(game->g(), 0);
  ASSERT_TRUE(s.phase.GameClearShown);
  // 250 ticks of 25 ms make 6250 ms, just past the cue.
  game->Ticks(250);  // the fanfare comes 6 s after the clear
  ASSERT_TRUE(s.phase.ParadeStarted);
  EXPECT_TRUE(game->hp().Mp3Playing().ends_with("parade.mp3"));

  // Taken after the fanfare was opened, so the difference below is the cost of reopening the piece
  // alone.
  const std::uint64_t before = game->hp().Mp3BytesRead();
  game->KeyNow(VK_SHIFT_KEY);
  EXPECT_EQ(game->hp().Mp3Playing(), piece);
  EXPECT_LE(game->hp().Mp3BytesRead() - before, kMp3HeadBytes + 40);
  // This total runs from the start of the game, with the piece's first opening and the fanfare in
  // it, and still stays below the size of the one long file.
  EXPECT_LT(game->hp().Mp3BytesRead(), frames.size()) << "no piece was ever read whole";
}

}  // namespace
}  // namespace nurariko
