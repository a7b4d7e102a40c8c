// The 170 built-in idioms as the game ships them: the catalogue's first rows,
// and what the study book's editor checks the player's idioms against.
#pragma once

#include <array>
#include <cstdint>

namespace nurariko {

constexpr std::int32_t kBuiltinCount = 170;

// Columns: idiom, reading (hiragana), meaning. UTF-8.
struct BuiltinIdiomRow {
  const char* Jukugo;
  const char* Yomi;
  const char* Imi;
};
extern const std::array<BuiltinIdiomRow, kBuiltinCount> kBuiltinIdioms;

}  // namespace nurariko
