// The packs' review record (idioms/packs/review) keeps step with the packs:
// every shipped row has its line, in pack order, and every change says why.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/encoding.h"
#include "common/files.h"
#include "common/split.h"
#include "tests/game/pack_files.h"

namespace nurariko {
namespace {

// Pairs review lines with pack rows by position, so a row added or moved in the pack needs the
// same edit here.
TEST(PackReviewTest, EveryRowHasItsReviewLineInOrderAndEveryChangeItsReason) {
  const std::set<std::string> kStatuses{"checked", "changed", "added"};
  for (const testing::PackFile& pack : testing::ReadPackSources()) {
    SCOPED_TRACE(pack.name);
    const auto bytes =
        ReadWholeFile(std::string(NURARIKO_SOURCE_DIR) + "/idioms/packs/review/" + pack.name + ".tsv");
    ASSERT_TRUE(bytes) << "no review record for the pack";
    std::vector<std::string_view> lines = SplitOn(*bytes, '\n');
    // The final line end leaves one empty piece, which would throw off the count below.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "idiom\tchecked\tnote");
    // Stops the test on a mismatch, since the loop indexes lines by row: 400 rows need 401 lines
    // with the header.
    ASSERT_EQ(lines.size() - 1, pack.rows.size());
    for (std::size_t i = 0; i < pack.rows.size(); ++i) {
      const std::vector<std::string_view> fields = SplitOn(lines[i + 1], '\t');
      ASSERT_EQ(fields.size(), 3u) << "review line " << i + 2;
      EXPECT_EQ(fields[0], Utf16ToUtf8(pack.rows[i].idiom.Jukugo)) << pack.rows[i].where;
      EXPECT_TRUE(kStatuses.contains(std::string(fields[1]))) << pack.rows[i].where << " " << fields[1];
      // Only "checked" may leave the note empty.
      EXPECT_TRUE(fields[1] == "checked" || !fields[2].empty()) << pack.rows[i].where << " gives no reason";
    }
  }
}

}  // namespace
}  // namespace nurariko
