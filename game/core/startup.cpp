/*
 * Takes the game from empty state to the title screen in one pass through FormCreate. Folders and
 * screen size are settled first, because file names and slot positions derive from them; then come
 * text writers, textures, pictures and sounds. Settings, idioms and the record are read next, and
 * the title balls, random seed, health and clock come last. The helpers pass their results on
 * through the shared g, so their order matters.
 */
#include "game/core/startup.h"

#include <chrono>
#include <string>

#include "common/control_bindings.h"
#include "common/files.h"
#include "common/game_face.h"
#include "common/profile_file.h"
#include "common/shipped_files.h"
#include "common/temporary_files.h"
#include "game/core/main_loop.h"
#include "game/core/questions_file.h"
#include "game/core/sound_channels.h"
#include "game/playfield/draw_helpers.h"
#include "game/playfield/instructions_panel.h"
#include "game/playfield/missed_list_view.h"
#include "game/playfield/playfield.h"
#include "game/rules/hud_texts.h"
#include "game/rules/practice.h"
#include "game/rules/rules.h"
#include "game/rules/saved_game.h"
#include "game/rules/study_record.h"

namespace nurariko {

// Plain concatenation, so the folder must already end in its separator.
std::string UserFile(const Game& g, const char* name) { return g.s.display.UserDataDir + name; }
std::string DataFile(const Game& g, const char* name) { return g.s.display.DataDir + name; }

namespace {

constexpr int kFormPixelHeight = 21;
// Ten points at the screen's 96 dots per inch.
constexpr int kSmallPixelHeight = 13;

std::unique_ptr<Texture> NewTexture() { return std::make_unique<Texture>(); }

std::unique_ptr<Texture> NewPicture(Game& g, const char* name) {
  auto t = NewTexture();
  LoadTextureByName(g, *t, name);
  return t;
}

// Both writers start from the same font; the small one then has its height lowered from 21 to 13
// pixels through WriterFont(). Ten points give 10 * 96 / 72 = 13.3, cut to 13.
void CreateWriters(Game& g) {
  auto& d = g.s.display;
  d.LargeTextWriter = g.platform.text.CreateTextWriter();
  d.LargeTextWriter->SetWriterFont(FontSpec{kFormFace, kFormPixelHeight, true});
  d.SmallTextWriter = g.platform.text.CreateTextWriter();
  d.SmallTextWriter->SetWriterFont(FontSpec{kFormFace, kFormPixelHeight, true});
  d.SmallTextWriter->WriterFont().pixelHeight = kSmallPixelHeight;
}

void CreateTextTextures(Game& g) {
  auto& d = g.s.display;
  for (auto& t : d.BallCharText) {
    // This character lasts only until PutTitleWordOnBalls sets the title word. The colour key
    // spans the texture's full size, so the texture has to exist first.
    t = CreateTextTexture(*d.LargeTextWriter, "四");
    t->SetColourKey(Rect{0, 0, t->Width(), t->Height()}, PackARGB(0, 0, 0, 0));
  }
  for (int i = 0; i < 6; ++i) {
    d.MeaningText[i] = NewTexture();
    d.MeaningPlate[i] = NewTexture();
  }
  for (int r = 0; r < 2; ++r) {
    d.ReadingText[r] = NewTexture();
    d.ReadingPlate[r] = NewTexture();
    d.AnswerText[r] = NewTexture();
    d.AnswerPlate[r] = NewTexture();
  }
  for (auto* t : {&d.ScoreText, &d.HighScoreText, &d.TimeText, &d.CorrectText, &d.StreakText, &d.StageText})
    *t = NewTexture();
  // HighScoreText stays empty here, since FormCreate draws it only after ReadRecordFile.
  RedrawScoreText(g);
  ResetTimeText(g);
  RedrawCorrectText(g);
  RedrawStreakText(g);
  RedrawStageText(g);
  d.PracticeText = NewTexture();
  for (int line = 0; line < 2; ++line) {
    d.MessageText[line] = NewTexture();
    d.MessagePlate[line] = NewTexture();
  }
  PrepareMissedListView(g);
}

void LoadFirstPictures(Game& g) {
  auto& d = g.s.display;
  d.BackgroundTexture = NewPicture(g, "Haikei.bmp");
  for (int i = 0; i < 4; ++i) {
    const std::string name = "ball" + std::to_string(i) + ".bmp";
    d.BallTextures[i] = NewPicture(g, name.c_str());
    auto& t = *d.BallTextures[i];
    t.SetColourKey(Rect{0, 0, t.Width(), t.Height()}, PackARGB(0, 0, 0, 255));
  }
  d.SharkTexture = NewPicture(g, "same0.bmp");
}

void PlaceSharkAtStart(Game& g) {
  g.s.field.Shark.Angle = 0;
  PositionShark(g);
  g.s.field.Shark.Active = true;
}

void LoadRemainingPictures(Game& g) {
  auto& d = g.s.display;
  d.BulletTexture = NewPicture(g, "tama.bmp");
  d.TargetTexture = NewPicture(g, "target.bmp");
  d.MaruTexture = NewPicture(g, "maru.bmp");
  d.BatuTexture = NewPicture(g, "batu.bmp");
  d.VerdictBanner = NewPicture(g, "seikai.bmp");
  d.GaugeTexture = NewPicture(g, "gage.bmp");
  d.ExplosionTexture = NewPicture(g, "bakuhatu.bmp");
  d.SharkBlastTexture = NewPicture(g, "GOBakuhatu.bmp");
  d.ResultBanner = NewTexture();
  d.InstructionsTexture = NewPicture(g, "SosaHoho.bmp");
  d.PadInstructionsTexture = NewPicture(g, "SosaHohoPad.bmp");
  d.TitleTexture = NewPicture(g, "Title.bmp");
  d.LogoTexture = NewPicture(g, "rogo.bmp");
}

void LoadSounds(Game& g) {
  SoundSystem::SoundId ids[SoundSystem::kChannels];
  // Position i in kSoundFiles becomes channel i, which the sound constants rely on: file 2,
  // seikai.wav, plays as kRightSound.
  for (int i = 0; i < SoundSystem::kChannels; ++i)
    ids[i] = g.platform.sound.LoadWave(DataFile(g, kSoundFiles[i]));
  for (int i = 0; i < SoundSystem::kChannels; ++i) g.platform.sound.AssignWave(i, ids[i]);
}

void PlaceAnswerSlots(Game& g) {
  for (int k = 0; k < 2; ++k)
    for (int i = 0; i < 4; ++i) {
      // Slots start at x = ScreenHeight, just right of a square as wide as the screen is high. Row
      // 1, slot 2 lands at x = ScreenHeight + 70, y = 48 + 135 = 183.
      g.s.field.AnswerSlot[k][i].X = g.s.display.ScreenHeight + 35 * i;
      g.s.field.AnswerSlot[k][i].Y = 48 + 135 * k;
    }
}

void ApplyTypefaceSetting(Game& g) {
  const ProfileFile settings(SettingsFilePath(g.s.display.UserDataDir));
  // Without the key both writers keep kFormFace. With it only the face changes, so the heights
  // from CreateWriters stay.
  if (!settings.KeyExists("Font", "Name")) return;
  const std::string face =
      FaceTheGameApplies(settings.ReadString("Font", "Name", kFormFace), g.platform.text.InstalledFamilies());
  g.s.display.LargeTextWriter->WriterFont().face = face;
  g.s.display.SmallTextWriter->WriterFont().face = face;
}

// The player's keys and controller buttons; the defaults where none are stored.
void ApplyControlSettings(Game& g) {
  const ControlBindings bindings = ReadBindings(ProfileFile(SettingsFilePath(g.s.display.UserDataDir)));
  g.platform.input.SetBindings(bindings);
  LabelInstructionPanels(g, bindings);
}

// Balls i and 4 + i share a character, so the word appears twice: balls 1 and 5 get ら. One UTF-16
// unit per ball is enough because these four kana each fit in one.
void PutTitleWordOnBalls(Game& g) {
  const std::u16string word = u"ぬらりこ";
  for (int i = 0; i < 4; ++i) {
    SetBallChar(g, i, word.substr(i, 1));
    SetBallChar(g, 4 + i, word.substr(i, 1));
  }
}

}  // namespace

void FormCreate(Game& g, const StartupOptions& options) {
  auto& d = g.s.display;
  d.ScreenWidth = g.platform.display.ScreenWidth();
  d.ScreenHeight = g.platform.display.ScreenHeight();
  g.platform.display.ShowCursor(false);
  d.AppDir = options.appDir;
  d.DataDir = options.dataDir.empty() ? ShippedDataDir(d.AppDir) : options.dataDir;
  d.ArchivePath = d.DataDir + "data.qda";
  d.UserDataDir = options.userDataDir.empty() ? UserDataDir(d.AppDir) : options.userDataDir;
  RemoveStaleTemporaries(d.UserDataDir);

  CreateWriters(g);
  CreateTextTextures(g);
  LoadFirstPictures(g);
  PlaceSharkAtStart(g);
  LoadRemainingPictures(g);
  LoadSounds(g);
  PlaceAnswerSlots(g);

  // The built-in idioms hold the indexes below 170, so a saved index of 170 or more names an added
  // one.
  g.s.catalogue.AssignBuiltins();
  ReadAdditionalQuestionsFile(g);
  ApplyTypefaceSetting(g);
  ApplyControlSettings(g);
  // Before the record: a practice game never reads or writes it.
  if (options.practice) OpenPracticeDeck(g);
  ReadRecordFile(g);
  RedrawHighScoreText(g);
  if (g.s.practice.active) RedrawPracticeText(g);
  OpenStudyRecord(g);

  PutTitleWordOnBalls(g);
  ShowMessage(g, 1, "ＢＧＭ設定中．．．");
  g.s.phase.TitleActive = true;
  // The test is whether a seed was given, not its value, so 0 counts as a seed. Otherwise the
  // clock's count is cut to its low 32 bits. Seeding precedes ResetPlayfield, so a draw made there
  // would already follow the seed.
  g.s.rng.seed(options.seed ? *options.seed
                            : std::uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()));
  ResetPlayfield(g);
  g.s.score.Health = 20;
  g.s.phase.StageStartHealth = 20;
  RedrawHealthGauge(g);
  // Taken last, so that the loading time does not lie between this mark and the first Tick.
  g.s.phase.LastTickTime = g.Now();
}

}  // namespace nurariko
