// The saved game and the record file.
#pragma once

#include "game/core/game.h"

namespace nurariko {

// Start-up read of data/record1.dat: HighScore and ResumeState. A record that
// exists but cannot be read is reported once and marked RecordUnreadable.
void ReadRecordFile(Game& g);
// Writes the in-memory record (atomically). Throws on failure. A record that
// could not be read at start-up is left alone: nothing is written.
void WriteRecordFile(Game& g);
// Y at the save question. Throws on failure (the save question stays up),
// also when the record could not be read at start-up.
void SaveGame(Game& g);
// Y at the resume question.
void ResumeGame(Game& g);
// A saved game is on offer (the record's CorrectCount >= 0 and usable).
bool SavedGameExists(const GameState& s);

}  // namespace nurariko
