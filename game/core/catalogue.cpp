#include "game/core/catalogue.h"

#include "common/encoding.h"
#include "game/core/game_state.h"

namespace nurariko {

void IdiomCatalogue::AssignBuiltins() {
  for (std::size_t i = 0; i < kBuiltinIdioms.size(); ++i) {
    const BuiltinIdiomRow& row = kBuiltinIdioms[i];
    builtin_[i] = Idiom{Utf8ToUtf16(row.Jukugo), Utf8ToUtf16(row.Yomi), Utf8ToUtf16(row.Imi)};
  }
}

// Only the saved-game loader calls this, for an idiom of the saved question
// that the catalogue lacks: that idiom is already on the board, so it joins
// the pool as asked and cannot be drawn a second time.
std::int32_t AppendAddedIdiom(GameState& s, std::u16string jukugo, std::u16string imi, std::u16string yomi) {
  s.catalogue.PushAdded(Idiom{std::move(jukugo), std::move(yomi), std::move(imi)});
  s.question.AddedUsed.resize(std::size_t(s.catalogue.AddedCount()), 0);
  s.question.AddedUsed.back() = 1;
  ++s.question.AddedUsedCount;
  return kBuiltinCount - 1 + s.catalogue.AddedCount();
}

}  // namespace nurariko
