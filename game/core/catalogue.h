// The idiom catalogue: 170 built-in idioms and those added to them, the
// chosen packs' idioms first, then the player's own. An IdiomIndex of 0..169
// names a built-in idiom, 170 + n the n-th added one.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "idioms/builtin_idioms.h"
#include "idioms/idiom.h"

namespace nurariko {

struct GameState;

class IdiomCatalogue {
 public:
  // Fills the built-in idioms from the table, index 0 to 169.
  void AssignBuiltins();
  // The index must be valid: 0 <= index < 170 + AddedCount().
  const std::u16string& Jukugo(std::int32_t index) const { return At(index).Jukugo; }
  const std::u16string& Yomi(std::int32_t index) const { return At(index).Yomi; }
  const std::u16string& Imi(std::int32_t index) const { return At(index).Imi; }
  std::int32_t AddedCount() const { return std::int32_t(added_.size()); }
  const std::vector<Idiom>& Added() const { return added_; }
  // Replaces the added idioms (the questions-file reader's result).
  void SetAdded(std::vector<Idiom> added) { added_ = std::move(added); }
  void PushAdded(Idiom idiom) { added_.push_back(std::move(idiom)); }
  bool IsValid(std::int32_t index) const { return index >= 0 && index < kBuiltinCount + AddedCount(); }

 private:
  const Idiom& At(std::int32_t index) const {
    return index < kBuiltinCount ? builtin_[std::size_t(index)] : added_[std::size_t(index - kBuiltinCount)];
  }
  std::array<Idiom, kBuiltinCount> builtin_{};
  std::vector<Idiom> added_;
};

// Grows the added idioms and the AddedUsed pool by one, marks the new idiom as
// asked and returns its IdiomIndex (169 + the new AddedCount).
std::int32_t AppendAddedIdiom(GameState& s, std::u16string jukugo, std::u16string imi, std::u16string yomi);

}  // namespace nurariko
