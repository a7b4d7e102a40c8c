/*
 * Writes the game's state as one JSON object and its idiom catalogue as tab-separated text.
 * StateJson sets the score and round values itself, merges the members from PhaseFlags and Field
 * into the same top level, and nests those from Music under one key. Game text is converted from
 * UTF-16 to UTF-8 on the way out. A dump is not a pure read, since it takes the pending sounds
 * from the platform.
 */
#include "tools/replay/state_json.h"

#include <ostream>

#include "common/encoding.h"
#include "game/core/main_loop.h"

namespace nurariko::replay {

namespace {

using nlohmann::json;

// Holds the members that balls and bullets share; Field adds the character and its position to
// each ball afterwards.
json Object(const FieldObject& o) {
  return json{{"X", o.X}, {"Y", o.Y}, {"VX", o.VX}, {"VY", o.VY}, {"Active", o.Active}};
}

json PhaseFlags(const GameState& s) {
  const auto& p = s.phase;
  return json{{"TitleActive", p.TitleActive},       {"PromptShown", p.PromptShown},
              {"LogoVisible", p.LogoVisible},       {"MusicSetUpDone", p.MusicSetUpDone},
              {"PlayActive", p.PlayActive},         {"CountdownRunning", p.CountdownRunning},
              {"PauseActive", p.PauseActive},       {"QuitRequested", p.QuitRequested},
              {"SharkDestroyed", p.SharkDestroyed}, {"GameOverShown", p.GameOverShown},
              {"StageCleared", p.StageCleared},     {"GameClearShown", p.GameClearShown},
              {"ParadeStarted", p.ParadeStarted},   {"MusicOn", p.MusicOn},
              {"ResumeState", p.ResumeState}};
}

json Field(const GameState& s) {
  const auto& f = s.field;
  json j;
  j["AnswerCount"] = f.AnswerCount;
  // Both grids are flattened row by row, so a reader must know the row length: with rows of 4, row
  // 1 column 2 would be item 6. Starting from json::array() makes an empty list print as [] and
  // not null.
  json slots = json::array(), slotBalls = json::array();
  for (const auto& row : f.AnswerSlot)
    for (const auto& slot : row) slots.push_back(Utf16ToUtf8(slot.Char));
  for (const auto& row : f.SlotBall)
    for (int b : row) slotBalls.push_back(b);
  j["AnswerSlot"] = slots;
  j["SlotBall"] = slotBalls;
  j["RowResult"] = f.RowResult;
  j["RowMatch"] = f.RowMatch;
  json balls = json::array();
  for (int i = 0; i < 8; ++i) {
    json b = Object(f.Ball[i]);
    b["BallChar"] = Utf16ToUtf8(f.BallChar[i]);
    b["BallCharPos"] = f.BallCharPos[i];
    balls.push_back(b);
  }
  j["Ball"] = balls;
  // The keys differ from the fields here: Mode is written as Direction and Active as Visible,
  // while balls and bullets keep the name Active.
  j["Shark"] = json{{"X", f.Shark.X},
                    {"Y", f.Shark.Y},
                    {"Angle", f.Shark.Angle},
                    {"Direction", f.Shark.Mode},
                    {"Visible", f.Shark.Active}};
  json bullets = json::array();
  for (const auto& b : f.Bullet) bullets.push_back(Object(b));
  j["Bullet"] = bullets;
  j["Target"] = json{{"X", f.Target.X}, {"Y", f.Target.Y}, {"Visible", f.Target.Active}};
  return j;
}

// Mixes two sources: the game's own music settings, and what the platform reports as playing at
// this moment. MusicOn repeats the top-level flag.
json Music(const GameState& s, const HeadlessPlatform& hp) {
  const auto& m = s.music;
  return json{{"MusicOn", s.phase.MusicOn},    {"CurrentTrack", m.CurrentTrack},
              {"RandomMode", m.RandomMode},    {"TrackCount", m.TrackCount},
              {"CyclePlayed", m.CyclePlayed},  {"Mp3Seconds", m.Mp3Info_.Mp3Seconds},
              {"Mp3Playing", hp.Mp3Playing()}, {"MidiPlaying", hp.MidiPlaying()}};
}

}  // namespace

json StateJson(Game& g, HeadlessPlatform& hp) {
  const GameState& s = g.s;
  json j;
  j["Tick"] = g.ticksRun;
  j["GamePhase"] = PhaseName(CurrentPhase(s));
  // update overwrites keys that already exist, so the names in PhaseFlags and Field must stay
  // different from those set directly in this function.
  j.update(PhaseFlags(s));
  j["Score"] = s.score.Score;
  j["HighScore"] = s.score.HighScore;
  j["CorrectCount"] = s.score.CorrectCount;
  j["Streak"] = s.score.Streak;
  j["Health"] = s.score.Health;
  j["Stage"] = s.score.Stage;
  j["StageStartScore"] = s.phase.StageStartScore;
  j["StageStartHealth"] = s.phase.StageStartHealth;
  j["CountdownElapsed"] = s.question.CountdownElapsed;
  // Set before the loop so that the key is present as [] even with no idioms.
  j["RoundIdioms"] = json::array();
  for (const auto& r : s.question.RoundIdioms)
    j["RoundIdioms"].push_back(json{{"Text", Utf16ToUtf8(r.Text)}, {"Index", r.Index}});
  j.update(Field(s));
  j["MessageLine1"] = s.phase.MessageLine1;
  j["MessageLine2"] = s.phase.MessageLine2;
  // Taking the list means two dumps in a row do not show the same sounds twice; other code that
  // takes it would leave them out of the next dump.
  j["Sounds"] = hp.TakeSoundPlays();
  j["Music"] = Music(s, hp);
  j["Errors"] = hp.ErrorReports();
  j["Closed"] = s.phase.CloseRequested;
  return j;
}

void WriteCatalogue(const Game& g, std::ostream& out) {
  const auto& c = g.s.catalogue;
  // One index range covers built-in and added idioms: with 3 added, the last index is
  // kBuiltinCount + 2.
  for (std::int32_t i = 0; i < kBuiltinCount + c.AddedCount(); ++i)
    out << i << '\t' << Utf16ToUtf8(c.Jukugo(i)) << '\t' << Utf16ToUtf8(c.Yomi(i)) << '\t'
        << Utf16ToUtf8(c.Imi(i)) << '\n';
}

}  // namespace nurariko::replay
