/*
 * Plays whole games to check that a saved game survives from one run to the next and that a failed
 * save leaves the player's files alone. A test prepares the data folder, starts a game that reads
 * it and drives it by keys: Esc and Y save and ask to close, Y at the resume question loads, Shift
 * starts play. For a second run the files are copied into the next game's folder. FormKeyDown lets
 * a save's exception reach the test, while KeyNow goes through the loop, which turns it into an
 * error report.
 */
#include "game/rules/saved_game.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "common/encoding.h"
#include "common/files.h"
#include "common/learning_record.h"
#include "common/profile_file.h"
#include "game/core/main_loop.h"
#include "game/core/save_record.h"
#include "game/rules/commands.h"
#include "game/rules/rules.h"
#include "tests/game/round_helpers.h"

namespace nurariko {
namespace {

using testing::CapturePositions;
using testing::PutAddedIdiomInRound;
using testing::SetCountdownUsed;
using testing::ShowsLarge;
using testing::ShowsSmall;
using testing::StartedGame;
using testing::StartPlaying;
using testing::WriteFile;
namespace fs = std::filesystem;

std::string Bytes(const SaveRecord& r) {
  const auto image = PackSaveRecord(r);
  // The length is passed along because the image contains zero bytes, at which a plain C string
  // would end.
  return std::string(reinterpret_cast<const char*>(image.data()), image.size());
}

SaveRecord RecordOnDisk(const fs::path& dir) {
  const auto bytes = ReadWholeFile((dir / "record1.dat").string());
  // ASSERT cannot be used in a function that returns a value, so a missing file is marked as a
  // failure here and the caller still gets a default record.
  EXPECT_TRUE(bytes);
  SaveRecord r;
  if (bytes) UnpackSaveRecord(std::as_bytes(std::span(bytes->data(), bytes->size())), r);
  return r;
}

// The player's files of one run handed to the next run. The learning record
// is left behind: the first run's writer may still be working in it (its
// journal comes and goes), and a live database copied file by file is no
// database the second run could trust.
std::function<void(const fs::path&)> CopyFilesFrom(const fs::path& from) {
  // Captures the path by value, since the returned function runs later, while the next game is
  // being set up.
  return [from](const fs::path& to) {
    for (const auto& e : fs::directory_iterator(from)) {
      // Matches by prefix, so companion files whose names extend the learning record's name, such
      // as its journal, stay behind too.
      if (e.path().filename().string().starts_with(kLearningRecordFileName)) continue;
      fs::copy(e.path(), to / e.path().filename());
    }
  };
}

// A saved game that is usable apart from what `change` breaks.
SaveRecord ValidRecord() {
  SaveRecord r;
  // Puts the balls on a grid three wide with 60 between them: ball 5 is in column 2, row 1, at
  // 270, 210.
  for (int b = 0; b < 8; ++b) r.Ball[b] = SavedObject{150 + (b % 3) * 60, 150 + (b / 3) * 60, 1, 1, 0, 1, 0};
  r.Shark = SavedObject{210, 30, 0, 0, 0, 1, 0};
  r.RoundIdiomIndex = {3, 40};
  r.BallCharPos = {0, 1, 2, 3, 4, 5, 6, 7};
  r.SlotBall = {-1, -1, -1, -1, -1, -1, -1, -1};
  r.RowMatch = {-1, -1};
  // Differs from the 20000 that a game without a record starts with, so a test can tell that the
  // file was read.
  r.HighScore = 31000;
  r.CorrectCount = 4;
  r.Health = 20;
  r.Stage = 1;
  return r;
}

// ------------------------------------------------------ start-up read ----

TEST(ReadRecordFile, TakesTheHighScoreAndOffersOnlyAUsableSavedGame) {
  // ResumeState is -1 when a saved game is on offer and 0 when not. The high score is judged apart
  // from that: a record whose saved game is refused still gives its 31000, and an empty file gives
  // 0, not the 20000 of a missing one.
  const struct {
    const char* name;
    std::function<void(const fs::path&)> prepare;
    int highScore, resumeState;
  } cases[] = {
      {"no record file", [](const fs::path&) {}, 20000, 0},
      {"saved game", [](const fs::path& d) { WriteFile(d / "record1.dat", Bytes(ValidRecord())); }, 31000,
       -1},
      {"after a game clear",
       [](const fs::path& d) {
         SaveRecord r = ValidRecord();
         r.CorrectCount = -1;
         WriteFile(d / "record1.dat", Bytes(r));
       },
       31000, 0},
      {"out-of-range record",
       [](const fs::path& d) {
         SaveRecord r = ValidRecord();
         // Ball character positions run from 0 to 7, so 12 fits no character of the round.
         r.BallCharPos[2] = 12;
         WriteFile(d / "record1.dat", Bytes(r));
       },
       31000, 0},
      {"empty file: all zero, a saved game", [](const fs::path& d) { WriteFile(d / "record1.dat", ""); }, 0,
       -1},
      {"unreadable counts as missing", [](const fs::path& d) { fs::create_directory(d / "record1.dat"); },
       20000, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartedGame game(c.prepare);
    const auto& s = game.s();
    EXPECT_EQ(s.score.HighScore, c.highScore);
    EXPECT_EQ(s.phase.ResumeState, c.resumeState);
    EXPECT_EQ(SavedGameExists(s), c.resumeState == -1);
    if (c.resumeState == 0) {
      // Without a usable saved game the record in memory says so with CorrectCount -1, even where
      // the file held 4.
      EXPECT_EQ(s.record.CorrectCount, -1);
    }
  }
}

// ------------------------------------------------------ save and resume ----

TEST(SavedGame, MidRoundSaveResumesTheSameRound) {
  StartedGame first;
  StartPlaying(first);
  // The first game stays alive after its save, so its state can serve as the expected value for
  // the second.
  auto& a = first.s();
  a.score.Score = 1234;
  a.score.Streak = 2;
  a.score.Health = 27;
  a.score.CorrectCount = 6;
  a.phase.StageStartScore = 900;
  a.phase.StageStartHealth = 22;
  // Three captures out of order fill the first three slots and leave five empty, so the test also
  // shows which ball went into which slot.
  CapturePositions(first.g(), {2, 0, 5});
  first.Ticks(3);  // the other balls move on
  // Set after the ticks, so that they cannot move the clock off the exact 20000 compared later.
  SetCountdownUsed(first, 20000);
  FormKeyDown(first.g(), VK_ESCAPE_KEY);
  FormKeyDown(first.g(), VK_Y_KEY);
  ASSERT_TRUE(a.phase.CloseRequested);
  EXPECT_EQ(RecordOnDisk(first.userDir()).HighScore, 20000);  // no record file at start

  StartedGame second(CopyFilesFrom(first.userDir()), 99);
  second.ToReadyPrompt();
  auto& b = second.s();
  ASSERT_EQ(CurrentPhase(b), GamePhase::ResumePrompt);
  // Loading rebuilds the round but does not start it: the clock stands still until Shift.
  FormKeyDown(second.g(), VK_Y_KEY);

  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(b.field.Ball[i].X, a.field.Ball[i].X);
    EXPECT_EQ(b.field.Ball[i].Y, a.field.Ball[i].Y);
    EXPECT_EQ(b.field.Ball[i].VX, a.field.Ball[i].VX);
    EXPECT_EQ(b.field.Ball[i].Active, a.field.Ball[i].Active);
    EXPECT_EQ(b.field.BallChar[i], a.field.BallChar[i]);
    EXPECT_TRUE(ShowsLarge(second, *b.display.BallCharText[i], Utf16ToUtf8(b.field.BallChar[i])));
    // The eight slots are two rows of four, so i = 5 is row 1, column 1. The three captured ones
    // hold a character, the other five must hold empty text.
    EXPECT_EQ(b.field.AnswerSlot[i / 4][i % 4].Char, i < 3 ? a.field.AnswerSlot[i / 4][i % 4].Char : u"");
  }
  EXPECT_EQ(b.field.Shark.X, a.field.Shark.X);
  EXPECT_EQ(b.field.Shark.Angle, a.field.Shark.Angle);
  EXPECT_EQ(b.field.AnswerCount, 3);
  EXPECT_EQ(b.field.SlotBall, a.field.SlotBall);
  EXPECT_EQ(b.question.RoundIdioms[0].Index, a.question.RoundIdioms[0].Index);
  EXPECT_EQ(b.question.RoundIdioms[1].Text, a.question.RoundIdioms[1].Text);
  EXPECT_EQ(b.question.MeaningLine, a.question.MeaningLine);
  EXPECT_EQ(b.question.BuiltinUsed, a.question.BuiltinUsed);
  EXPECT_EQ(b.question.CountdownElapsed, 20000);
  // 20 s used leave 40 on the display.
  EXPECT_TRUE(ShowsSmall(second, *b.display.TimeText, "000040"));
  EXPECT_EQ(b.score.Score, 1234);
  EXPECT_TRUE(ShowsSmall(second, *b.display.ScoreText, "得点:001234"));
  EXPECT_EQ(b.score.Streak, 2);
  EXPECT_EQ(b.score.Health, 27);
  EXPECT_EQ(b.score.CorrectCount, 6);
  EXPECT_TRUE(ShowsSmall(second, *b.display.CorrectText, "正解:6"));
  EXPECT_EQ(b.score.Stage, 1);
  EXPECT_EQ(b.phase.StageStartScore, 900);
  EXPECT_EQ(b.phase.StageStartHealth, 22);
  EXPECT_FALSE(b.phase.CountdownRunning);

  // Shift goes on with the same round, its clock from 20 s.
  FormKeyDown(second.g(), VK_SHIFT_KEY);
  EXPECT_EQ(CurrentPhase(b), GamePhase::Playing);
  EXPECT_EQ(b.field.AnswerCount, 3);
  EXPECT_EQ(b.question.CountdownElapsed, 20000);
  EXPECT_TRUE(b.phase.CountdownRunning);
  EXPECT_EQ(b.score.Health, 27);  // no skip penalty for a resumed round
}

TEST(SavedGame, SaveAfterTheEighthCaptureStartsANewRoundOnShift) {
  StartedGame first;
  StartPlaying(first);
  // Two idioms of four characters each make the eight captures that finish a round.
  testing::CaptureIdiom(first.g(), 0);
  testing::CaptureIdiom(first.g(), 1);
  FormKeyDown(first.g(), VK_ESCAPE_KEY);
  FormKeyDown(first.g(), VK_Y_KEY);

  StartedGame second(CopyFilesFrom(first.userDir()), 5);
  second.ToReadyPrompt();
  FormKeyDown(second.g(), VK_Y_KEY);
  // The save holds the finished round itself, and the next one is dealt only on Shift.
  EXPECT_EQ(second.s().field.AnswerCount, 8);
  FormKeyDown(second.g(), VK_SHIFT_KEY);
  EXPECT_EQ(second.s().field.AnswerCount, 0);
  // Each round takes two built-in idioms from the pool: two before the save and two for the new
  // round make the 4 below.
  EXPECT_EQ(second.s().score.CorrectCount, 2);
  EXPECT_EQ(second.s().question.BuiltinUsedCount, 4);  // the pool went on from the save
}

TEST(SavedGame, SavedStageClearStartsStageTwoWithoutRestartingTheMusic) {
  StartedGame first;
  StartPlaying(first);
  // One short of the 30 that clear a stage, so the next idiom ends it.
  first.s().score.CorrectCount = 29;
  testing::CaptureIdiom(first.g(), 0);
  ASSERT_EQ(CurrentPhase(first.s()), GamePhase::StageClear);
  FormKeyDown(first.g(), VK_ESCAPE_KEY);
  FormKeyDown(first.g(), VK_Y_KEY);
  EXPECT_EQ(RecordOnDisk(first.userDir()).StageCleared, 1);

  StartedGame second(CopyFilesFrom(first.userDir()), 5);
  second.ToReadyPrompt();
  FormKeyDown(second.g(), VK_Y_KEY);
  auto& s = second.s();
  EXPECT_TRUE(s.phase.StageCleared);
  // Just one idiom was captured, yet the count comes back as 8, a finished round, so Shift leads
  // on to stage 2 and not back into the old round.
  EXPECT_EQ(s.field.AnswerCount, 8);
  // Empties the list of music calls, so the loop below sees only those that Shift brought about.
  second.hp().TakeMusicCalls();
  FormKeyDown(second.g(), VK_SHIFT_KEY);
  EXPECT_EQ(CurrentPhase(s), GamePhase::Playing);
  EXPECT_EQ(s.score.Stage, 2);
  EXPECT_EQ(s.score.CorrectCount, 0);
  EXPECT_EQ(s.field.AnswerCount, 0);
  for (const auto& call : second.hp().TakeMusicCalls()) EXPECT_NE(call, "Mp3Play");
}

TEST(SavedGame, ParkedBallIsPutBackOnItsSlotRow) {
  SaveRecord r = ValidRecord();
  r.AnswerCount = 1;
  r.SlotBall[0] = 6;
  // Ball 6 is inactive and belongs to slot 0, but its saved Y of 999 is not the slot's. The load
  // takes Y from the slot and keeps X at 123.
  r.Ball[6] = SavedObject{123, 999, 0, 0, 0, 0, 0};
  StartedGame game([&](const fs::path& d) { WriteFile(d / "record1.dat", Bytes(r)); });
  game.ToReadyPrompt();
  FormKeyDown(game.g(), VK_Y_KEY);
  const auto& s = game.s();
  EXPECT_EQ(s.field.Ball[6].Y, s.field.AnswerSlot[0][0].Y);
  EXPECT_EQ(s.field.Ball[6].X, 123);
  EXPECT_EQ(s.field.AnswerSlot[0][0].Char, s.field.BallChar[6]);
}

TEST(SavedGame, AddedIdiomMissingFromTheCatalogueIsRebuiltFromTuikaIni) {
  StartedGame first;
  StartPlaying(first);
  auto& a = first.s();
  // Row 1 gets an idiom from outside the built-in set, so the save has to carry its texts along in
  // tuika.ini, in a section named after the row.
  PutAddedIdiomInRound(first.g(), 1, u"新規追加", u"ためしの意味", u"しんきついか");
  FormKeyDown(first.g(), VK_ESCAPE_KEY);
  FormKeyDown(first.g(), VK_Y_KEY);
  ASSERT_TRUE(a.phase.CloseRequested);
  const ProfileFile ini((first.userDir() / "tuika.ini").string());
  EXPECT_EQ(ini.ReadString("1", "Jukugo", ""), "新規追加");
  EXPECT_EQ(ini.ReadString("1", "Yomi", ""), "しんきついか");
  EXPECT_FALSE(ini.KeyExists("0", "Jukugo"));  // a built-in idiom needs no texts

  StartedGame second(CopyFilesFrom(first.userDir()), 3);  // no questions file: nothing added
  second.ToReadyPrompt();
  auto& b = second.s();
  // With nothing added at start, the texts checked below can only have come from tuika.ini.
  ASSERT_EQ(b.catalogue.AddedCount(), 0);
  FormKeyDown(second.g(), VK_Y_KEY);
  ASSERT_EQ(b.catalogue.AddedCount(), 1);
  // Built-in idioms take 0 to 169, so the first added one gets 170.
  EXPECT_EQ(b.question.RoundIdioms[1].Index, 170);
  EXPECT_EQ(b.question.RoundIdioms[1].Text, u"新規追加");
  EXPECT_EQ(b.catalogue.Imi(170), u"ためしの意味");
  EXPECT_EQ(b.catalogue.Yomi(170), u"しんきついか");
  EXPECT_EQ(b.question.MeaningLine[3], "ためしの意味");
  EXPECT_EQ(b.field.BallChar, a.field.BallChar);

  // Loading again finds the idiom now in the catalogue and counts it once.
  FormKeyDown(second.g(), VK_Y_KEY);
  EXPECT_EQ(b.catalogue.AddedCount(), 1);
  EXPECT_EQ(b.question.AddedUsedCount, 1);
}

// Another program holding tuika.ini's lock (`flock tuika.ini.lock sleep 600`)
// never freezes the game: Y is refused at once with the reason, nothing is
// written, and Y once the lock is let go saves.
TEST(SavedGame, HeldTuikaLockRefusesTheSaveWithoutWaiting) {
  StartedGame game;
  StartPlaying(game);
  auto& s = game.s();
  // The index is kept for the last check, which expects the record to name this idiom once the
  // save goes through.
  const std::int32_t added = PutAddedIdiomInRound(game.g(), 1, u"新規追加", u"ためしの意味", u"しんきついか");
  FormKeyDown(game.g(), VK_ESCAPE_KEY);
  const std::string lockName = (game.userDir() / "tuika.ini.lock").string();
  // A flock lock belongs to the open file and not to the process, so a descriptor opened here can
  // play the other program.
  const int other = ::open(lockName.c_str(), O_RDONLY | O_CREAT, 0644);
  ASSERT_EQ(::flock(other, LOCK_EX), 0);
  game.KeyNow(VK_Y_KEY);
  ASSERT_EQ(game.hp().ErrorReports().size(), 1u);
  EXPECT_NE(game.hp().ErrorReports()[0].find("ほかのプログラムが tuika.ini を使っている"), std::string::npos);
  EXPECT_EQ(CurrentPhase(s), GamePhase::QuitPrompt);
  // Neither file may appear: a record without its texts would name an added idiom that the next
  // start could not rebuild.
  EXPECT_FALSE(fs::exists(game.userDir() / "record1.dat"));
  EXPECT_FALSE(fs::exists(game.userDir() / "tuika.ini"));
  ::close(other);
  // Closing the descriptor dropped the lock, so the question that is still up accepts Y now.
  game.KeyNow(VK_Y_KEY);
  EXPECT_TRUE(s.phase.CloseRequested);
  EXPECT_EQ(ProfileFile((game.userDir() / "tuika.ini").string()).ReadString("1", "Jukugo", ""), "新規追加");
  EXPECT_EQ(RecordOnDisk(game.userDir()).RoundIdiomIndex[1], added);
}

TEST(SavedGame, AddedIdiomWithoutTuikaIniBecomesTheDefaultIdiom) {
  SaveRecord r = ValidRecord();
  // 175 is an added idiom, and with neither a catalogue entry nor tuika.ini there is nothing to
  // rebuild it from.
  r.RoundIdiomIndex = {175, 3};
  StartedGame game([&](const fs::path& d) { WriteFile(d / "record1.dat", Bytes(r)); });
  game.ToReadyPrompt();
  FormKeyDown(game.g(), VK_Y_KEY);
  const auto& s = game.s();
  EXPECT_EQ(s.question.RoundIdioms[0].Text, u"ぬらりこ");
  // The saved 175 is not kept. The default idiom enters the catalogue as the first added one, and
  // the round has to point to where it now stands.
  EXPECT_EQ(s.question.RoundIdioms[0].Index, 170);
  EXPECT_EQ(s.catalogue.Imi(170), u"このゲーム");
  EXPECT_EQ(s.catalogue.Yomi(170), u"ぬらりこ");
  // BallCharPos[0] is 0, so ball 0 shows the first character of the replacement.
  EXPECT_EQ(s.field.BallChar[0], u"ぬ");
}

TEST(SavedGame, FailedSaveThrowsAndLeavesTheSaveQuestionUp) {
  StartedGame game;
  StartPlaying(game);
  // A copy and not a reference, so later changes to the game's record cannot reach it.
  const SaveRecord before = game.s().record;
  FormKeyDown(game.g(), VK_ESCAPE_KEY);
  fs::remove_all(game.userDir());  // the data folder is gone
  EXPECT_ANY_THROW(FormKeyDown(game.g(), VK_Y_KEY));
  EXPECT_FALSE(game.s().phase.CloseRequested);
  EXPECT_EQ(CurrentPhase(game.s()), GamePhase::QuitPrompt);
  // The failed save must leave the record in memory as it was, not only the prompt. Comparing the
  // packed images covers the stored fields at once.
  EXPECT_EQ(PackSaveRecord(game.s().record), PackSaveRecord(before));

  // Through the loop the error is reported, in Japanese, and Y can be tried again.
  game.KeyNow(VK_Y_KEY);
  ASSERT_EQ(game.hp().ErrorReports().size(), 1u);
  const std::string report = game.hp().ErrorReports()[0];
  // With start position 0, rfind can match only at the very beginning, so this is a prefix test
  // and leaves open what follows the two lines.
  EXPECT_EQ(
      report.rfind("ファイル「record1.dat」を保存できませんでした。\n保存先のフォルダがありません。\n", 0),
      0u)
      << report;
  // Once the folder is back, the same question takes Y and the save goes through without a
  // restart.
  fs::create_directories(game.userDir());
  game.KeyNow(VK_Y_KEY);
  EXPECT_TRUE(game.s().phase.CloseRequested);
  EXPECT_EQ(RecordOnDisk(game.userDir()).CorrectCount, 0);
}

TEST(SavedGame, GameClearAfterAResumedGameLeavesNoSavedGame) {
  SaveRecord r = ValidRecord();
  // Stage 2 with 29 correct is one idiom short of the end of the game, while the same count in
  // stage 1 leads to a stage clear.
  r.Stage = 2;
  r.CorrectCount = 29;
  StartedGame first([&](const fs::path& d) { WriteFile(d / "record1.dat", Bytes(r)); });
  first.ToReadyPrompt();
  FormKeyDown(first.g(), VK_Y_KEY);
  FormKeyDown(first.g(), VK_SHIFT_KEY);
  testing::CaptureIdiom(first.g(), 0);
  ASSERT_EQ(CurrentPhase(first.s()), GamePhase::GameClear);

  // No Esc and Y came before this: reaching the game clear has itself replaced the saved game on
  // disk, and the high score stays.
  StartedGame second(CopyFilesFrom(first.userDir()), 5);
  EXPECT_EQ(second.s().phase.ResumeState, 0);
  EXPECT_EQ(second.s().score.HighScore, 31000);
}

// ------------------------------------------- the player's protection ----

// The record's bytes, its permissions opened up to read them.
std::string RecordBytes(const fs::path& dir) {
  // This changes the mode of the file itself, so call it only after the steps that depend on the
  // protection.
  fs::permissions(dir / "record1.dat", fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
  std::ifstream in(dir / "record1.dat", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Esc, Y over a record the player protected: the save fails, is reported,
// the question stays and the file keeps its bytes.
// Root reads every record, and still never replaces one the player protected.
TEST(SavedGame, RecordThePlayerProtectedIsNeverReplaced) {
  // Two of the modes below lack the read bit, so what they should lead to depends on who runs the
  // test.
  const bool root = ::geteuid() == 0;
  const struct {
    fs::perms mode;
    bool readable;
  } cases[] = {{fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, true},
               {fs::perms::none, root},
               {fs::perms::owner_write, root}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.mode));
    const std::string bytes = Bytes(ValidRecord());
    StartedGame game([&](const fs::path& d) {
      WriteFile(d / "record1.dat", bytes);
      // Comes after the write, which needs the file writable, and before the game reads the folder
      // at start-up.
      fs::permissions(d / "record1.dat", c.mode);
    });
    auto& s = game.s();
    // An unreadable record is said once, and the game goes on without it.
    EXPECT_EQ(s.score.HighScore, c.readable ? 31000 : 20000);
    EXPECT_EQ(game.hp().ErrorReports().size(), c.readable ? 0u : 1u);
    if (!c.readable) {
      EXPECT_NE(game.hp().ErrorReports()[0].find("記録ファイルを読み込めません"), std::string::npos);
    }
    // Only a record that could be read puts up the resume question, which has to be answered
    // before play can start.
    if (c.readable) {
      game.ToReadyPrompt();
      game.KeyNow(VK_N_KEY);  // decline the saved game
    }
    StartPlaying(game);
    game.KeyNow(VK_ESCAPE_KEY);
    game.KeyNow(VK_Y_KEY);
    EXPECT_FALSE(s.phase.CloseRequested);
    EXPECT_EQ(CurrentPhase(s), GamePhase::QuitPrompt);
    // One report for the failed save, plus the one from start-up if the record could not be read.
    ASSERT_EQ(game.hp().ErrorReports().size(), c.readable ? 1u : 2u);
    if (c.readable) {
      EXPECT_EQ(game.hp().ErrorReports()[0],
                "ファイル「record1.dat」を保存できませんでした。\n"
                "ファイルが書き換えられないよう保護されています。\n" +
                    (game.userDir() / "record1.dat").string());
    }
    // Stands last, since reading the bytes loosens the file's mode.
    EXPECT_EQ(RecordBytes(game.userDir()), bytes);
  }
}

// Also for root: what is no file cannot be read, is said once and stays; a
// game clear goes on without writing.
TEST(SavedGame, RecordThatIsNoFileIsReportedOnceAndKept) {
  // Opening a FIFO for reading normally waits for a writer, and none comes here, so a plain read
  // would hang the start-up. Mode 0600 makes sure that permissions are not the reason for the
  // failure.
  StartedGame game([](const fs::path& d) { ASSERT_EQ(::mkfifo((d / "record1.dat").c_str(), 0600), 0); });
  auto& s = game.s();
  EXPECT_TRUE(s.RecordUnreadable);
  ASSERT_EQ(game.hp().ErrorReports().size(), 1u);
  StartPlaying(game);
  game.KeyNow(VK_ESCAPE_KEY);
  game.KeyNow(VK_Y_KEY);
  EXPECT_EQ(CurrentPhase(s), GamePhase::QuitPrompt);
  ASSERT_EQ(game.hp().ErrorReports().size(), 2u);
  EXPECT_NE(game.hp().ErrorReports()[1].find("保存を取りやめました"), std::string::npos);
  EXPECT_TRUE(fs::is_fifo(game.userDir() / "record1.dat"));

  // The player does not ask to save in this second game. The game clear would write the record by
  // itself and has to skip that without a further report, so the count stays at one.
  StartedGame cleared([](const fs::path& d) { ASSERT_EQ(::mkfifo((d / "record1.dat").c_str(), 0600), 0); });
  StartPlaying(cleared);
  cleared.s().score.Stage = 2;
  cleared.s().score.CorrectCount = 29;
  testing::CaptureIdiom(cleared.g(), 0);
  EXPECT_EQ(CurrentPhase(cleared.s()), GamePhase::GameClear);
  EXPECT_EQ(cleared.hp().ErrorReports().size(), 1u);
  EXPECT_TRUE(fs::is_fifo(cleared.userDir() / "record1.dat"));
}

// A save killed earlier leaves its temporary file; a later save must not
// trip over it, and start-up clears such leftovers once they are a day old.
TEST(SavedGame, LeftoverTemporaryFilesNeitherBlockSavesNorPileUp) {
  // Carries this process's own id, like a leftover from an earlier process that happened to have
  // the same one.
  const std::string same = "record1.dat.tmp-" + std::to_string(::getpid()) + "-0";
  StartedGame game([&](const fs::path& d) {
    WriteFile(d / same, "left by a killed save");
    WriteFile(d / "tuika.ini.tmp-Qx7r2K", "left two days ago");
    // 48 hours is past the one-day limit, while the other leftover was written just now.
    fs::last_write_time(d / "tuika.ini.tmp-Qx7r2K",
                        fs::file_time_type::clock::now() - std::chrono::hours(48));
  });
  EXPECT_TRUE(fs::exists(game.userDir() / same));  // too young to be sure it is abandoned
  EXPECT_FALSE(fs::exists(game.userDir() / "tuika.ini.tmp-Qx7r2K"));
  StartPlaying(game);
  game.KeyNow(VK_ESCAPE_KEY);
  game.KeyNow(VK_Y_KEY);
  EXPECT_TRUE(game.s().phase.CloseRequested);
  EXPECT_EQ(RecordOnDisk(game.userDir()).CorrectCount, 0);
}

// tuika.ini that is no text file: the round's idiom takes the defaults at
// once, and a save never replaces the file.
TEST(SavedGame, TuikaIniThatIsNoTextFileGivesTheDefaultsAndIsKept) {
  SaveRecord r = ValidRecord();
  // The added idiom stands in row 0, so the load looks for its texts in section 0 of tuika.ini.
  r.RoundIdiomIndex = {175, 3};
  // A plain read of the whole file would fail on each in its own way: a FIFO waits for a writer,
  // /dev/zero has no end, and the last one starts like a proper file but is stretched with zeros
  // to 1 << 30 bytes, which is 1 GiB.
  const std::function<void(const fs::path&)> kinds[] = {
      [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
      [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
      [](const fs::path& p) {
        WriteFile(p, "[0]\r\nJukugo=長長長長\r\n");
        fs::resize_file(p, std::uintmax_t(1) << 30);
      },
  };
  for (const auto& make : kinds) {
    StartedGame game([&](const fs::path& d) {
      WriteFile(d / "record1.dat", Bytes(r));
      make(d / "tuika.ini");
    });
    game.ToReadyPrompt();
    game.KeyNow(VK_Y_KEY);
    auto& s = game.s();
    // For the stretched file this also shows that the Jukugo in its section 0 was not taken.
    EXPECT_EQ(s.question.RoundIdioms[0].Text, u"ぬらりこ");
    EXPECT_EQ(s.catalogue.Imi(170), u"このゲーム");
    game.KeyNow(VK_SHIFT_KEY);
    // symlink_status looks at the link itself and not at its target, so a link or FIFO replaced by
    // a regular file would show as a changed type.
    const auto before = fs::symlink_status(game.userDir() / "tuika.ini").type();
    // The default idiom counts as an added one, so this save has texts to write to tuika.ini and
    // is refused over that file.
    game.KeyNow(VK_ESCAPE_KEY);
    game.KeyNow(VK_Y_KEY);
    EXPECT_EQ(CurrentPhase(s), GamePhase::QuitPrompt);
    EXPECT_EQ(fs::symlink_status(game.userDir() / "tuika.ini").type(), before);
    // The refused save has not reached the record either, which still holds the 4 it started with.
    EXPECT_EQ(RecordOnDisk(game.userDir()).CorrectCount, r.CorrectCount);
  }
}

}  // namespace
}  // namespace nurariko
