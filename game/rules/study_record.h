// Every answer of every round goes to the learning record (gakushu.sqlite in
// the player's folder), practice games' and normal games' alike.
#pragma once

#include "common/learning_record.h"
#include "game/core/game.h"

namespace nurariko {

// Start-up: answers of this run go to the player's learning record; an old
// nigate.tsv beside it is imported once.
void OpenStudyRecord(Game& g);
// A row spelled RoundIdioms entry `entry`.
void RecordRightAnswer(Game& g, int entry);
// The round is over: each idiom of it that no row spelled is recorded, once
// per round. As many of them as there were wrong rows count as missed (in
// entry order), the rest as `cause` (timed out or skipped).
void RecordRoundEnd(Game& g, AnswerResult cause);
// The answers from now on belong to a new game (after a cleared game).
void StartNewStudyGame(Game& g);
// Between Ticks: shows the record's message for the player, if there is one.
void ShowStudyRecordMessage(Game& g);
// Waits until every answer so far is in the record (tests, drivers).
void FlushStudyRecord(Game& g);
// Shut-down: what is pending is written (or kept for the next start), then the writer ends.
void CloseStudyRecord(Game& g);

}  // namespace nurariko
