// The record file (high score and one saved game) and its companion
// tuika.ini, which keeps the texts of added idioms a saved round uses.
#include "game/rules/saved_game.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/encoding.h"
#include "common/files.h"
#include "common/player_files.h"
#include "common/profile_file.h"
#include "game/core/startup.h"
#include "game/playfield/draw_helpers.h"
#include "game/rules/hud_texts.h"
#include "game/rules/rules.h"

namespace nurariko {
namespace {

constexpr std::int32_t kHighScoreWithoutRecord = 20000;

std::string RecordPath(const Game& g) { return UserFile(g, kRecordFileName); }
// Written on the game's thread: one try at the lock, never a wait.
ProfileFile TuikaIni(const Game& g) { return ProfileFile(UserFile(g, kTuikaFileName), kNoWait); }

std::string UnreadableRecordReport(const Game& g) {
  return "記録ファイルを読み込めません。最高得点と保存したゲームを守るため、このファイルには保存しません。"
         "ファイルの読み取りと書き込みの許可を確かめてから、ゲームを起動し直してください。\n" +
         RecordPath(g);
}

// A record that exists but could not be read may hold the player's high
// score and saved game: writing over it would destroy them unseen.
void RefuseUnreadableRecord(const Game& g) {
  if (g.s.practice.active) throw std::runtime_error("練習ではゲームを保存しません。");
  if (g.s.RecordUnreadable)
    throw std::runtime_error("記録ファイルを読み込めなかったため、上書きせずに保存を取りやめました。\n" +
                             RecordPath(g));
}

void WriteRecord(const Game& g, const SaveRecord& r) {
  const auto image = PackSaveRecord(r);
  WriteFileAtomically(RecordPath(g),
                      std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
}

SavedObject ToSaved(const FieldObject& o) {
  return SavedObject{o.X, o.Y, o.VX, o.VY, o.Angle, std::uint8_t(o.Active ? 1 : 0), o.Mode};
}

FieldObject FromSaved(const SavedObject& o) {
  return FieldObject{o.X, o.Y, o.VX, o.VY, o.Angle, o.Active != 0, o.Mode};
}

// The added idioms of the round, both sections in one replacement of the
// file, so that a refused write leaves the older save's sections whole.
// Another program holding the lock refuses the save, which the player may
// try again: the game stays as it was.
void WriteAddedIdioms(Game& g, const SaveRecord& r) {
  const auto& c = g.s.catalogue;
  std::vector<std::string> texts;  // reserved: the entries' views stay put
  texts.reserve(8);
  std::vector<ProfileEntry> entries;
  for (std::size_t k = 0; k < 2; ++k) {
    const std::int32_t index = r.RoundIdiomIndex[k];
    if (index < kBuiltinCount) continue;
    texts.push_back(std::to_string(k));
    const std::string_view section = texts.back();
    texts.push_back(Utf16ToUtf8(c.Jukugo(index)));
    entries.push_back({section, "Jukugo", texts.back()});
    texts.push_back(Utf16ToUtf8(c.Imi(index)));
    entries.push_back({section, "Imi", texts.back()});
    texts.push_back(Utf16ToUtf8(c.Yomi(index)));
    entries.push_back({section, "Yomi", texts.back()});
  }
  if (entries.empty()) return;
  ProfileFile ini = TuikaIni(g);
  try {
    ini.WriteEntries(entries);
  } catch (const std::system_error& error) {
    if (error.code() != std::error_code(EWOULDBLOCK, std::generic_category())) throw;
    throw std::runtime_error(
        "ほかのプログラムが tuika.ini を使っているため、保存できませんでした。"
        "ゲームはそのまま残っています。しばらくしてから、もう一度 Y キーで保存してください。\n" +
        ini.Path());
  }
}

// An added idiom of the saved round, found by its text among this run's
// added idioms (their indexes may have changed since), else appended from
// the texts tuika.ini kept.
RoundIdiom RestoreAddedIdiom(Game& g, int entry) {
  auto& s = g.s;
  const ProfileFile ini = TuikaIni(g);
  const std::string section = std::to_string(entry);
  std::u16string jukugo = Utf8ToUtf16(ini.ReadString(section, "Jukugo", "ぬらりこ"));
  const auto& added = s.catalogue.Added();
  const auto found =
      std::find_if(added.begin(), added.end(), [&](const Idiom& i) { return i.Jukugo == jukugo; });
  if (found != added.end()) {
    const auto p = std::size_t(found - added.begin());
    // Counted once, so that loading the game again does not inflate the pool.
    if (s.question.AddedUsed[p] == 0) {
      s.question.AddedUsed[p] = 1;
      ++s.question.AddedUsedCount;
    }
    return RoundIdiom{std::move(jukugo), kBuiltinCount + std::int32_t(p)};
  }
  std::u16string imi = Utf8ToUtf16(ini.ReadString(section, "Imi", "このゲーム"));
  std::u16string yomi = Utf8ToUtf16(ini.ReadString(section, "Yomi", "ぬらりこ"));
  const std::int32_t index = AppendAddedIdiom(s, jukugo, std::move(imi), std::move(yomi));
  return RoundIdiom{std::move(jukugo), index};
}

void RestorePlayfield(Game& g, const SaveRecord& r) {
  auto& f = g.s.field;
  for (std::size_t b = 0; b < 8; ++b) {
    f.Ball[b] = FromSaved(r.Ball[b]);
    f.BallCharPos[b] = r.BallCharPos[b];
  }
  f.Shark = FromSaved(r.Shark);
  f.AnswerCount = r.AnswerCount;
  for (std::size_t i = 0; i < 8; ++i) f.SlotBall[i / 4][i % 4] = r.SlotBall[i];

  // A parked ball sits in its slot; its stored X is kept as it is.
  for (std::size_t b = 0; b < 8; ++b) {
    if (f.Ball[b].Active) continue;
    for (std::size_t i = 0; i < 8; ++i) {
      const auto& slot = f.AnswerSlot[i / 4][i % 4];
      if (f.SlotBall[i / 4][i % 4] == std::int32_t(b) && f.Ball[b].Y != slot.Y) f.Ball[b].Y = slot.Y;
    }
  }
}

void RestoreSlotChars(Playfield& f) {
  for (std::size_t row = 0; row < 2; ++row)
    for (std::size_t col = 0; col < 4; ++col) {
      const std::int32_t ball = f.SlotBall[row][col];
      f.AnswerSlot[row][col].Char = ball < 0 ? std::u16string() : f.BallChar[std::size_t(ball)];
    }
}

}  // namespace

void ReadRecordFile(Game& g) {
  auto& s = g.s;
  // A practice game plays as without a record: nothing to resume, nothing to beat.
  const auto bytes =
      s.practice.active ? std::optional<std::string>() : ReadFilePrefix(RecordPath(g), SaveRecord::kSize);
  if (!bytes) {
    // Played as without a record, but said once and never written over.
    s.RecordUnreadable = !s.practice.active && SomethingExistsAt(RecordPath(g));
    if (s.RecordUnreadable) g.platform.errors.DefaultErrorReport(UnreadableRecordReport(g));
    s.score.HighScore = kHighScoreWithoutRecord;
    s.record.CorrectCount = -1;
    s.phase.ResumeState = 0;
    return;
  }
  UnpackSaveRecord(std::as_bytes(std::span(bytes->data(), bytes->size())), s.record);
  s.score.HighScore = s.record.HighScore;
  // A damaged saved game is not offered; its high score still counts.
  if (!HasUsableSavedGame(s.record)) s.record.CorrectCount = -1;
  s.phase.ResumeState = s.record.CorrectCount >= 0 ? -1 : 0;
}

void WriteRecordFile(Game& g) {
  // The start-up report already told the player; the game clear goes on.
  // A practice game keeps no record.
  if (g.s.RecordUnreadable || g.s.practice.active) return;
  WriteRecord(g, g.s.record);
}

void SaveGame(Game& g) {
  auto& s = g.s;
  RefuseUnreadableRecord(g);
  // Filled in a copy: a failed write leaves the record in memory as it was.
  SaveRecord r = s.record;
  for (std::size_t b = 0; b < 8; ++b) {
    r.Ball[b] = ToSaved(s.field.Ball[b]);
    r.BallCharPos[b] = s.field.BallCharPos[b];
  }
  r.Shark = ToSaved(s.field.Shark);
  r.AnswerCount = s.field.AnswerCount;
  for (std::size_t i = 0; i < 8; ++i) r.SlotBall[i] = s.field.SlotBall[i / 4][i % 4];

  for (std::size_t k = 0; k < 2; ++k) r.RoundIdiomIndex[k] = s.question.RoundIdioms[k].Index;

  r.BuiltinUsed = s.question.BuiltinUsed;
  r.BuiltinUsedCount = s.question.BuiltinUsedCount;
  r.RowResult = s.field.RowResult;
  r.RowMatch = s.field.RowMatch;
  r.Score = s.score.Score;
  r.HighScore = s.score.HighScore;
  r.CountdownElapsed = s.question.CountdownElapsed;
  r.CountdownTicks = s.question.CountdownTicks;
  r.CorrectCount = s.score.CorrectCount;
  r.Streak = s.score.Streak;
  r.Health = s.score.Health;
  r.Stage = s.score.Stage;
  r.StageCleared = s.phase.StageCleared ? 1 : 0;
  r.StageStartScore = s.phase.StageStartScore;
  r.StageStartHealth = s.phase.StageStartHealth;

  WriteAddedIdioms(g, r);
  WriteRecord(g, r);
  s.record = r;
}

void ResumeGame(Game& g) {
  auto& s = g.s;
  const SaveRecord& r = s.record;
  RestorePlayfield(g, r);

  for (int k = 0; k < 2; ++k) {
    const std::int32_t i = r.RoundIdiomIndex[std::size_t(k)];
    s.question.RoundIdioms[std::size_t(k)] =
        i < kBuiltinCount ? RoundIdiom{s.catalogue.Jukugo(i), i} : RestoreAddedIdiom(g, k);
  }
  ShowMeanings(g);
  PutPairOnBalls(g, s.question.RoundIdioms[0].Text + s.question.RoundIdioms[1].Text);
  RestoreSlotChars(s.field);

  s.question.BuiltinUsed = r.BuiltinUsed;
  s.question.BuiltinUsedCount = r.BuiltinUsedCount;
  s.field.RowResult = r.RowResult;
  s.field.RowMatch = r.RowMatch;
  s.question.RoundResultsRecorded = false;

  s.score.Score = r.Score;
  RedrawScoreText(g);
  s.question.CountdownElapsed = r.CountdownElapsed;
  RedrawTimeLeft(g);
  s.question.CountdownTicks = r.CountdownTicks;
  s.score.CorrectCount = r.CorrectCount;
  RedrawCorrectText(g);
  s.score.Streak = r.Streak;
  RedrawStreakText(g);
  s.score.Health = r.Health;
  RedrawHealthGauge(g);
  s.score.Stage = r.Stage;
  RedrawStageText(g);

  s.phase.StageCleared = r.StageCleared != 0;
  // A saved stage-1 clear: the next Shift starts stage 2 with a new round.
  if (s.score.Stage == 1 && s.phase.StageCleared) s.field.AnswerCount = 8;
  s.phase.StageStartScore = r.StageStartScore;
  s.phase.StageStartHealth = r.StageStartHealth;
  // The countdown stays stopped: the Shift that follows starts it.
}

bool SavedGameExists(const GameState& s) { return HasUsableSavedGame(s.record); }

}  // namespace nurariko
