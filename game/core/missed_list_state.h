// The idioms missed in the game being played, and the list of them that the
// game-over and game-clear screens open with Tab: where it stands and the
// texts of its page.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/texture.h"

namespace nurariko {

struct MissedListState {
  static constexpr std::size_t kPerPage = 5;       // idioms on one page of the list
  static constexpr std::size_t kMeaningLines = 3;  // lines of a meaning on the page

  // IdiomIndex of every idiom missed since the game began, in the order
  // first missed, each once.
  std::vector<std::int32_t> missed;
  bool open = false;
  std::size_t page = 0;

  // The page's texts, refilled when the list opens or turns a page.
  Texture hint, hintPlate, panel, heading, footer;
  std::array<Texture, kPerPage> idiom{}, reading{};
  std::array<std::array<Texture, kMeaningLines>, kPerPage> meaning{};
  std::size_t entriesShown = 0;
  std::array<std::size_t, kPerPage> meaningLinesShown{};
};

}  // namespace nurariko
