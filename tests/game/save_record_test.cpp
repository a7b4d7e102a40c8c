/*
 * Pins down the 564-byte image of a saved game and the check that decides whether a record can be
 * resumed. One filled record is packed and its bytes are compared with fixed offsets; the same
 * image is then unpacked whole, cut short or lengthened. Each usability case starts from a fresh
 * copy of that record and applies its own change, so a wrong answer points to the rule behind it.
 */
#include "game/core/save_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace nurariko {
namespace {

// Every field a different value, so a field at the wrong offset shows.
SaveRecord DistinctRecord() {
  SaveRecord r;
  // Even balls get Active 0 and odd ones 1, so ball 1 carries the 1 that is looked up at byte 28 +
  // 20.
  for (int b = 0; b < 8; ++b)
    r.Ball[b] = SavedObject{100 + b, 200 + b, -1 - b, 2 + b, 0, std::uint8_t(b % 2), 0};
  r.Shark = SavedObject{-123456, 7890, 0, 0, 359, 1, 1};
  r.AnswerCount = 6;
  r.RoundIdiomIndex = {12, 171};
  r.BallCharPos = {7, 6, 5, 4, 3, 2, 1, 0};
  // Six slots hold a ball and two are empty as -1, in step with AnswerCount 6.
  r.SlotBall = {3, 5, 1, 0, 7, 6, -1, -1};
  // Sets 0, 3, 6 and so on up to 168, which makes 168 / 3 + 1 = 57 flags. BuiltinUsedCount has to
  // agree with them.
  for (int i = 0; i < 170; ++i) r.BuiltinUsed[i] = (i % 3 == 0) ? 1 : 0;
  r.BuiltinUsedCount = 57;
  r.RowResult = {1, 2};
  r.RowMatch = {0, -1};
  r.Score = 123456;
  r.HighScore = 20000;
  r.CountdownElapsed = 45678;
  r.CountdownTicks = 39;
  r.CorrectCount = 29;
  r.Streak = 4;
  r.Health = 50;
  r.Stage = 2;
  r.StageCleared = 1;
  r.StageStartScore = 99999;
  r.StageStartHealth = 17;
  return r;
}

std::int32_t I32At(const std::array<std::byte, SaveRecord::kSize>& image, std::size_t at) {
  std::uint32_t u = 0;
  // Builds the value from single bytes, lowest first, so the result does not depend on the
  // machine's own byte order. The caller keeps at + 3 inside the image.
  for (int i = 0; i < 4; ++i) u |= std::uint32_t(image[at + i]) << (8 * i);
  return std::int32_t(u);
}

TEST(PackSaveRecord, PutsEveryFieldAtItsOffsetLittleEndian) {
  const auto image = PackSaveRecord(DistinctRecord());
  ASSERT_EQ(image.size(), 564u);
  // One object takes 28 bytes: ball 7 starts at 196, and the eight balls end at 224, where the
  // shark begins.
  const struct {
    std::size_t offset;
    std::int32_t value;
  } ints[] = {
      {0, 100},    {4, 200},      {8, -1},      {12, 2},      {28, 101}, {28 * 7 + 4, 207}, {224, -123456},
      {228, 7890}, {240, 359},    {248, 1},     {252, 6},     {256, 12}, {260, 171},        {264, 7},
      {292, 0},    {296, 3},      {320, -1},    {500, 57},    {504, 1},  {508, 2},          {512, 0},
      {516, -1},   {520, 123456}, {524, 20000}, {528, 45678}, {532, 39}, {536, 29},         {540, 4},
      {544, 50},   {548, 2},      {556, 99999}, {560, 17},
  };
  for (const auto& f : ints) EXPECT_EQ(I32At(image, f.offset), f.value) << "offset " << f.offset;
  // Byte fields: ball and shark Active flags, the pool and StageCleared.
  EXPECT_EQ(image[28 + 20], std::byte{1});
  EXPECT_EQ(image[244], std::byte{1});
  EXPECT_EQ(image[328], std::byte{1});
  EXPECT_EQ(image[329], std::byte{0});
  // Index 168 is the last flag set. The 170 flags fill 328 to 497, and two padding bytes bring the
  // count to 500.
  EXPECT_EQ(image[328 + 168], std::byte{1});
  EXPECT_EQ(image[552], std::byte{1});
  // Padding is zero.
  for (std::size_t at : {21u, 22u, 23u, 245u, 246u, 247u, 498u, 499u, 553u, 554u, 555u})
    EXPECT_EQ(image[at], std::byte{0}) << "offset " << at;
}

TEST(UnpackSaveRecord, RoundTripsAPackedRecord) {
  const auto image = PackSaveRecord(DistinctRecord());
  SaveRecord back;
  UnpackSaveRecord(image, back);
  // Packing again compares the stored fields in one go, without an equality operator on
  // SaveRecord.
  EXPECT_EQ(PackSaveRecord(back), image);
}

TEST(UnpackSaveRecord, ShortInputReplacesOnlyWhatItReaches) {
  const auto image = PackSaveRecord(DistinctRecord());
  // The 538 case cuts CorrectCount in two: -5 is 0xFFFFFFFB, the two bytes read put 0x001D in the
  // low half, and 0xFFFF001D is -65507.
  struct {
    std::size_t length;
    std::function<void(const SaveRecord&)> check;
  } cases[] = {
      {0, [](const SaveRecord& r) { EXPECT_EQ(r.Score, -5); }},
      {540,
       [](const SaveRecord& r) {
         EXPECT_EQ(r.CorrectCount, 29);  // 536..539 read
         EXPECT_EQ(r.Streak, -5);        // 540 onwards kept
         EXPECT_EQ(r.StageStartHealth, -5);
       }},
      {538,
       [](const SaveRecord& r) {
         // The low half of CorrectCount comes from the file, the high half stays.
         EXPECT_EQ(r.CorrectCount, std::int32_t(0xFFFF0000u | 29u));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    SaveRecord r;
    // The packed record has -5 in none of these four fields, so one that still reads -5 was left
    // alone.
    r.Score = r.CorrectCount = r.Streak = r.StageStartHealth = -5;
    UnpackSaveRecord(std::span(image.data(), c.length), r);
    c.check(r);
  }
}

TEST(UnpackSaveRecord, LongInputIgnoresTheExtraBytes) {
  const auto image = PackSaveRecord(DistinctRecord());
  std::vector<std::byte> longer(image.begin(), image.end());
  // Puts 136 bytes of 0x7F after the 564 real ones.
  longer.resize(700, std::byte{0x7F});
  SaveRecord r;
  UnpackSaveRecord(longer, r);
  EXPECT_EQ(PackSaveRecord(r), image);
}

TEST(HasUsableSavedGame, OffersOnlyRecordsTheGameCanRebuild) {
  auto valid = [] {
    SaveRecord r = DistinctRecord();
    r.BuiltinUsedCount = 57;  // one flag in three of 170
    return r;
  };
  // The all-zero record passes because CorrectCount 0 is not the -1 that marks no saved game, and
  // a count of 0 fits a pool without flags.
  const struct {
    const char* name;
    std::function<void(SaveRecord&)> change;
    bool usable;
  } cases[] = {
      {"as the game writes it", [](SaveRecord&) {}, true},
      {"all zero, as from an empty file", [](SaveRecord& r) { r = SaveRecord{}; }, true},
      {"no saved game", [](SaveRecord& r) { r.CorrectCount = -1; }, false},
      {"negative idiom index", [](SaveRecord& r) { r.RoundIdiomIndex[0] = -1; }, false},
      {"added idiom index",
       [](SaveRecord& r) {
         // 170 is the first index past the built-in flags. Added idioms have no upper limit in
         // this check, so even 5000 passes.
         r.RoundIdiomIndex = {170, 5000};
       },
       true},
      {"ball character position 8", [](SaveRecord& r) { r.BallCharPos[3] = 8; }, false},
      {"ball character position -1", [](SaveRecord& r) { r.BallCharPos[0] = -1; }, false},
      {"slot ball 8", [](SaveRecord& r) { r.SlotBall[7] = 8; }, false},
      {"slot ball -2", [](SaveRecord& r) { r.SlotBall[0] = -2; }, false},
      {"answer count 9", [](SaveRecord& r) { r.AnswerCount = 9; }, false},
      {"answer count -1", [](SaveRecord& r) { r.AnswerCount = -1; }, false},
      {"answer count 8", [](SaveRecord& r) { r.AnswerCount = 8; }, true},
      {"pool count below its flags", [](SaveRecord& r) { r.BuiltinUsedCount = 0; }, false},
      {"stage 0 and odd scores are kept", [](SaveRecord& r) { r.Stage = 0, r.Health = 999, r.Score = -3; },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SaveRecord r = valid();
    c.change(r);
    EXPECT_EQ(HasUsableSavedGame(r), c.usable);
  }
}

}  // namespace
}  // namespace nurariko
