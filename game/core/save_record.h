// The 564-byte record of data/record1.dat: the high score and one saved game.
// Read and written field by field, little-endian, never as a memory image.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "idioms/builtin_idioms.h"

namespace nurariko {

struct SavedObject {  // a FieldObject as stored: 28 bytes
  std::int32_t X = 0, Y = 0, VX = 0, VY = 0, Angle = 0;
  std::uint8_t Active = 0;
  std::int32_t Mode = 0;
};

struct SaveRecord {
  static constexpr std::size_t kSize = 564;

  std::array<SavedObject, 8> Ball{};                      // 0
  SavedObject Shark{};                                    // 224
  std::int32_t AnswerCount = 0;                           // 252
  std::array<std::int32_t, 2> RoundIdiomIndex{};          // 256
  std::array<std::int32_t, 8> BallCharPos{};              // 264
  std::array<std::int32_t, 8> SlotBall{};                 // 296, row 0 then row 1
  std::array<std::uint8_t, kBuiltinCount> BuiltinUsed{};  // 328, one byte per built-in idiom
  std::int32_t BuiltinUsedCount = 0;                      // 500
  std::array<std::int32_t, 2> RowResult{};                // 504
  std::array<std::int32_t, 2> RowMatch{};                 // 512
  std::int32_t Score = 0;                                 // 520
  std::int32_t HighScore = 0;                             // 524
  std::int32_t CountdownElapsed = 0;                      // 528
  std::int32_t CountdownTicks = 0;                        // 532
  std::int32_t CorrectCount = 0;                          // 536, -1 = no saved game
  std::int32_t Streak = 0;                                // 540
  std::int32_t Health = 0;                                // 544
  std::int32_t Stage = 0;                                 // 548
  std::uint8_t StageCleared = 0;                          // 552
  std::int32_t StageStartScore = 0;                       // 556
  std::int32_t StageStartHealth = 0;                      // 560
};

// Exactly kSize bytes, padding written as zero.
std::array<std::byte, SaveRecord::kSize> PackSaveRecord(const SaveRecord& r);
// Reads up to kSize bytes over `into`; fields past the end of a short input
// keep their values (zero for a fresh record). Extra bytes are ignored.
void UnpackSaveRecord(std::span<const std::byte> bytes, SaveRecord& into);
// True when a saved game exists (CorrectCount >= 0) and every value that
// addresses the game's arrays is in range.
bool HasUsableSavedGame(const SaveRecord& r);

}  // namespace nurariko
