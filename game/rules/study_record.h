// What the player missed and got right, for the study program: every round's
// results go to nigate.tsv in the player's folder.
#pragma once

#include "game/core/game.h"

namespace nurariko {

// Start-up: results of this run go to the player's nigate.tsv.
void OpenStudyRecord(Game& g);
// A row spelled RoundIdioms entry `entry`.
void RecordRightAnswer(Game& g, int entry);
// A wrong row of a finished round showed entry `entry` as the missed idiom.
void RecordMissedIdiom(Game& g, int entry);
// The round was lost to the countdown or skipped: every idiom of it that no
// row spelled is missed.
void RecordUnansweredIdioms(Game& g);
// Waits until every result so far is in the file (tests, drivers).
void FlushStudyRecord(Game& g);
// Shut-down: what is pending is written, then the writer ends.
void CloseStudyRecord(Game& g);

}  // namespace nurariko
