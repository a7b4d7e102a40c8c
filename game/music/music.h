// Background music: choice from the settings, playback and succession.
#pragma once

#include <string>

#include "game/core/game.h"

namespace nurariko {

bool IsMidiTrack(const std::string& path);  // extension exactly ".mid"
// The built-in piece, data/tamsu01.mp3: what plays when nothing else can.
std::string DefaultTrack(const Game& g);
// Returns false when abandoned because the player quit meanwhile.
bool MusicSetUp(Game& g);
void MusicMonitor(Game& g);
void StartCurrentTrack(Game& g);
void StopCurrentTrack(Game& g);
void PlayMp3Track(Game& g);
void PlayMidiTrack(Game& g);
void GiveWayToTheDefaultPiece(Game& g);
void PickNextTrack(Game& g);
void ToggleMusic(Game& g);
// The game-clear fanfare, 6000 ms after the clear.
void FanfareCue(Game& g);

}  // namespace nurariko
