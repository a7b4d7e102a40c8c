// All state of one game, grouped as the game's subsystems own it. One
// GameState per run; tests make a fresh one per case.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/core/catalogue.h"
#include "game/core/missed_list_state.h"
#include "game/core/practice_state.h"
#include "game/core/save_record.h"
#include "platform/platform.h"

namespace nurariko {

// The one record of every playfield object; the saved game stores ball and
// shark records whole, in this field order.
struct FieldObject {
  std::int32_t X = 0, Y = 0, VX = 0, VY = 0;
  std::int32_t Angle = 0;  // shark: SharkAngle
  bool Active = false;     // ball moving / slot in use / TargetVisible / SharkVisible
  std::int32_t Mode = 0;   // shark: SharkDirection; explosion: 1 moving blast, 0 still
};

struct Scoreboard {
  std::int32_t Score = 0;
  std::int32_t HighScore = 0;
  std::int32_t CorrectCount = 0;
  std::int32_t Streak = 0;
  std::int32_t Health = 0;
  std::int32_t Stage = 0;
};

struct PhaseFlags {
  bool TitleActive = false;
  bool PromptShown = false;
  bool LogoVisible = false;
  bool MusicSetUpDone = false;
  std::int32_t ResumeState = 0;  // -1 waiting for Y/N, 0 new, 1 loaded, 2 normal
  bool PlayActive = false;
  bool CountdownRunning = false;
  bool PauseActive = false;
  bool QuitRequested = false;
  bool SharkDestroyed = false;
  bool GameOverShown = false;
  bool StageCleared = false;
  bool GameClearShown = false;
  bool ParadeStarted = false;
  bool MusicOn = false;

  std::uint32_t LastTickTime = 0;
  std::int32_t TitleTicks = 0;
  std::uint32_t GameClearTime = 0;
  std::int32_t StageStartScore = 0;
  std::int32_t StageStartHealth = 20;
  std::string MessageLine1;  // UTF-8
  std::string MessageLine2;

  // The form has been asked to close (Esc, Y/N at the save question, the
  // window's close button); the loop ends after the current handler.
  bool CloseRequested = false;
};

struct AnswerSlotState {
  std::int32_t X = 0, Y = 0;
  std::u16string Char;  // the captured character, empty when free
};

struct Playfield {
  std::array<FieldObject, 8> Ball{};
  std::array<std::u16string, 8> BallChar{};
  std::array<std::int32_t, 8> BallCharPos{};
  FieldObject Shark{};  // Angle = SharkAngle, Active = SharkVisible, Mode = SharkDirection
  std::array<FieldObject, 8> Bullet{};
  FieldObject Target{};  // Active = TargetVisible
  std::array<FieldObject, 16> Explosion{};
  std::array<std::uint32_t, 16> ExplosionStart{};
  std::array<std::array<AnswerSlotState, 4>, 2> AnswerSlot{};
  std::array<std::array<std::int32_t, 4>, 2> SlotBall{};
  std::int32_t AnswerCount = 0;
  std::array<std::int32_t, 2> RowResult{};  // 0 not judged, 1 right, 2 wrong
  std::array<std::int32_t, 2> RowMatch{};   // -1 none, else the RoundIdioms entry spelled
};

struct RoundIdiom {
  std::u16string Text;
  std::int32_t Index = 0;  // IdiomIndex
};

struct Question {
  std::array<RoundIdiom, 2> RoundIdioms{};
  // The round's answers that no row spelled are in the learning record (or
  // there is no round yet): a round ends once, however many ways it ends.
  bool RoundResultsRecorded = true;
  std::array<std::uint8_t, kBuiltinCount> BuiltinUsed{};
  std::int32_t BuiltinUsedCount = 0;
  std::vector<std::uint8_t> AddedUsed;  // sized with the added idioms
  std::int32_t AddedUsedCount = 0;

  std::uint32_t CountdownStart = 0;
  std::int32_t CountdownElapsed = 0;
  std::int32_t CountdownTicks = 0;

  bool VerdictBannerVisible = false;
  std::uint32_t VerdictShownAt = 0;
  bool NewRecordBlink = false;
  bool BlinkOn = false;
  std::uint32_t BlinkTime = 0;

  std::array<std::string, 6> MeaningLine{};  // UTF-8, beside MeaningText
};

// Every display object made at start-up, owned for the whole run.
struct DisplayObjects {
  Scene scene;
  std::unique_ptr<TextWriter> LargeTextWriter, SmallTextWriter;
  std::array<std::unique_ptr<Texture>, 8> BallCharText{};
  std::array<std::unique_ptr<Texture>, 6> MeaningText{}, MeaningPlate{};
  std::array<std::unique_ptr<Texture>, 2> ReadingText{}, ReadingPlate{}, AnswerText{}, AnswerPlate{};
  std::unique_ptr<Texture> ScoreText, HighScoreText, TimeText, CorrectText, StreakText, StageText;
  std::unique_ptr<Texture> PracticeText;  // the practice label beside the stage (practice games only)
  std::array<std::unique_ptr<Texture>, 2> MessageText{}, MessagePlate{};
  std::unique_ptr<Texture> BackgroundTexture;
  std::array<std::unique_ptr<Texture>, 4> BallTextures{};
  std::unique_ptr<Texture> SharkTexture, BulletTexture, TargetTexture, MaruTexture, BatuTexture,
      VerdictBanner, GaugeTexture, ExplosionTexture, SharkBlastTexture, ResultBanner, InstructionsTexture,
      PadInstructionsTexture, TitleTexture, LogoTexture;
  std::int32_t ScreenWidth = 640, ScreenHeight = 480;
  std::string AppDir;       // folder of the executable, trailing '/'
  std::string DataDir;      // pictures, sounds, music: AppDir + "data/" or the installed folder
  std::string ArchivePath;  // DataDir + "data.qda"
  std::string UserDataDir;  // where the player's files live (trailing '/')
};

struct MusicState {
  std::string CurrentTrack;
  std::string MusicFolder;
  bool RandomMode = false;
  std::vector<std::string> TrackList;
  std::vector<bool> TrackPlayed;
  std::int32_t TrackCount = 0;
  std::int32_t CyclePlayed = 0;
  Mp3Info Mp3Info_{};
  std::uint32_t Mp3StartTime = 0;
  std::uint32_t MidiPolledAt = 0;  // when the MIDI player was last asked whether it plays
};

struct GameState {
  Scoreboard score;
  PhaseFlags phase;
  Playfield field;
  Question question;
  DisplayObjects display;
  MusicState music;
  SaveRecord record;
  // record1.dat exists but could not be read: it is never written over.
  bool RecordUnreadable = false;
  IdiomCatalogue catalogue;
  // A practice game: the weak idioms it drills; record1.dat is left alone.
  PracticeState practice;
  // What the player missed in this game, for the list of the result screens.
  MissedListState missedList;

  // The one random generator, seeded once at start-up.
  std::mt19937 rng{0};
  // Uniform integer 0 <= r < n (n > 0).
  std::int32_t Random(std::int32_t n) {
    return std::int32_t((std::uint64_t(rng()) * std::uint64_t(n)) >> 32);
  }
};

}  // namespace nurariko
