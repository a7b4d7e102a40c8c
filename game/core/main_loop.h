// The idle-driven main loop, the phases the flags make up, the message lines
// and shut-down.
#pragma once

#include <cstdint>
#include <string>

#include "game/core/game.h"

namespace nurariko {

enum class GamePhase {
  QuitPrompt,
  Title,
  ResumePrompt,
  Ready,
  Exploding,
  GameOver,
  GameClear,
  StageClear,
  Paused,
  Playing
};

GamePhase CurrentPhase(const GameState& s);
const char* PhaseName(GamePhase phase);

// Sets message line 1 or 2 and renders it with the large writer; an empty
// text clears the string only.
void ShowMessage(Game& g, int line, const std::string& text);
void ClearMessage(Game& g, int line);

// Dispatches every pending window event to the key and mouse handlers.
void ProcessMessages(Game& g);

// The form is closed: FormClose runs now, the loop ends after this pass.
void CloseForm(Game& g);

// A Tick is due this many milliseconds after the last one began.
inline constexpr std::uint32_t kTickPeriod = 25;

// One idle pass (a Tick when one is due, then the music monitor). True when
// a Tick ran.
bool ApplicationEvents1Idle(Game& g);

// Idle passes until one Tick has run or the form is closed. Between passes
// the loop sleeps a millisecond rather than spinning a core. Errors escaping
// a pass go to the platform's default error report.
void RunOneTick(Game& g);

// Runs Ticks until the form is closed, then FormDestroy.
void RunMainLoop(Game& g);

void FormClose(Game& g);
void FormDestroy(Game& g);

}  // namespace nurariko
