/*
 * Pins down how text is cut at a separator, with SplitOn collecting the pieces and ForEachPiece
 * handing them to a visitor one by one. The uncapped SplitOn serves as the reference for the
 * visitor form.
 */
#include "common/split.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nurariko {
namespace {

using Pieces = std::vector<std::string_view>;

TEST(Split, PiecesStopAtTheCapAndTheLastHoldsTheRest) {
  EXPECT_EQ(SplitOn("a\t\tb", '\t'), (Pieces{"a", "", "b"}));
  EXPECT_EQ(SplitOn("", '\t'), (Pieces{""}));
  // A cap of 4 allows three cuts, so the fourth piece keeps its own separator.
  EXPECT_EQ(SplitOn("a\tb\tc\td\te", '\t', 4), (Pieces{"a", "b", "c", "d\te"}));
  EXPECT_EQ(SplitOn("a\tb", '\t', 4), (Pieces{"a", "b"}));
  EXPECT_EQ(SplitOn("a\tb", '\t', 1), (Pieces{"a\tb"}));
  // A line of a million separators costs the pieces asked for, not a million.
  const std::string tabs(1'000'000, '\t');
  const Pieces row = SplitOn(tabs, '\t', 4);
  ASSERT_EQ(row.size(), 4u);
  // Three tabs are used up as cuts and the other 999,997 stay in the last piece.
  EXPECT_EQ(row[3].size(), tabs.size() - 3);
}

TEST(Split, EachPieceIsVisitedAsSplitOnGivesItAndTheVisitorMayStop) {
  for (const std::string_view text : {"", "a", "a\n", "\n\nb\n\nc", "line one\nline two"}) {
    Pieces visited;
    ForEachPiece(text, '\n', [&](std::string_view piece) {
      visited.push_back(piece);
      return true;
    });
    EXPECT_EQ(visited, SplitOn(text, '\n')) << text;
  }
  int seen = 0;
  // The comma operator counts the piece first, then returns false at "b", so c and d are not
  // visited.
  ForEachPiece("a,b,c,d", ',', [&](std::string_view piece) { return ++seen, piece != "b"; });
  EXPECT_EQ(seen, 2);
}

}  // namespace
}  // namespace nurariko
