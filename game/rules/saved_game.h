// The saved game and the record file.
#pragma once

#include "game/core/game.h"

namespace nurariko {

// Start-up read of data/record1.dat: HighScore and ResumeState.
void ReadRecordFile(Game& g);
// Writes the in-memory record (atomically). Throws on failure.
void WriteRecordFile(Game& g);
// Y at the save question. Throws on failure (the save question stays up).
void SaveGame(Game& g);
// Y at the resume question.
void ResumeGame(Game& g);
// A saved game is on offer (the record's CorrectCount >= 0 and usable).
bool SavedGameExists(const GameState& s);

}  // namespace nurariko
