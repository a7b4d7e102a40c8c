// Idioms of one sense in one catalogue: a round may draw both, and then their
// hints alone must tell the player which characters go together. Pairs are
// found by the English glosses edict gives both; their meanings must be
// worded apart (each saying its own image, origin or nuance), well beyond
// the near-copy bar every two meanings keep. And no two idioms are read
// alike, so a reading never stands for two of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/encoding.h"
#include "common/split.h"
#include "tests/game/dictionary.h"
#include "tests/game/meaning_rules.h"
#include "tests/game/pack_files.h"

namespace nurariko {
namespace {

using testing::BigramDice;
using testing::Bigrams;
using testing::PackRow;

// Same-sense meanings at least this far apart say different things; the
// closest pair the catalogue keeps is about 0.24.
constexpr double kLookAlikesApart = 0.25;

// "to be calm and collected" and "calm and collected (p)" are one gloss.
std::string NormalGloss(std::string_view raw) {
  std::string g = testing::WithoutParentheses(raw);
  std::transform(g.begin(), g.end(), g.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  const auto first = g.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  g = g.substr(first, g.find_last_not_of(' ') - first + 1);
  for (const char* article : {"to be ", "to ", "a ", "an ", "the "})
    if (g.starts_with(article)) {
      g.erase(0, std::string_view(article).size());
      break;
    }
  // One- and two-letter glosses are markers ("P"), not senses.
  if (g.size() <= 2 || g.starts_with("entl")) return {};
  return g;
}

// The English glosses of every four-character headword.
const std::map<std::u16string, std::set<std::string>>& Glosses() {
  static const std::map<std::u16string, std::set<std::string>> glosses = [] {
    std::map<std::u16string, std::set<std::string>> out;
    const auto text = testing::ReadEucJp(testing::kEdict);
    if (!text) return out;
    for (std::string_view line : SplitOn(*text, '\n')) {
      const auto open = line.find(" [");
      const auto senses = line.find("] /");
      if (open == std::string_view::npos || senses == std::string_view::npos || senses < open) continue;
      std::set<std::string> mine;
      for (std::string_view g : SplitOn(line.substr(senses + 3), '/'))
        if (std::string n = NormalGloss(g); !n.empty()) mine.insert(std::move(n));
      for (std::string_view h : SplitOn(line.substr(0, open), ';')) {
        const std::u16string head = Utf8ToUtf16(testing::WithoutParentheses(h));
        if (head.size() == 4) out[head].insert(mine.begin(), mine.end());
      }
    }
    return out;
  }();
  return glosses;
}

TEST(LookAlikeTest, IdiomsOfOneGlossHaveMeaningsWordedApart) {
  ASSERT_FALSE(Glosses().empty()) << testing::kEdict << " is missing: install the Debian package edict";
  const std::vector<PackRow> rows = testing::ShippedCatalogue();
  std::vector<const std::set<std::string>*> glosses;
  std::vector<std::vector<std::uint32_t>> bigrams;
  static const std::set<std::string> kNone;
  for (const PackRow& row : rows) {
    const auto found = Glosses().find(row.idiom.Jukugo);
    glosses.push_back(found == Glosses().end() ? &kNone : &found->second);
    bigrams.push_back(Bigrams(row.idiom.Imi));
  }
  std::size_t pairs = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (std::size_t j = i + 1; j < rows.size(); ++j) {
      const auto shared =
          std::find_first_of(glosses[i]->begin(), glosses[i]->end(), glosses[j]->begin(), glosses[j]->end());
      if (shared == glosses[i]->end()) continue;
      ++pairs;
      EXPECT_LT(BigramDice(bigrams[i], bigrams[j]), kLookAlikesApart)
          << "both \"" << *shared << "\": " << rows[i].where << " " << Utf16ToUtf8(rows[i].idiom.Jukugo)
          << " " << Utf16ToUtf8(rows[i].idiom.Imi) << " / " << rows[j].where << " "
          << Utf16ToUtf8(rows[j].idiom.Jukugo) << " " << Utf16ToUtf8(rows[j].idiom.Imi);
    }
  }
  // The dictionary was read: the catalogue holds many idioms of one sense.
  EXPECT_GT(pairs, 50u);
}

TEST(LookAlikeTest, NoTwoIdiomsShareAReading) {
  std::map<std::u16string, std::string> seen;
  for (const PackRow& row : testing::ShippedCatalogue()) {
    const auto [at, fresh] = seen.emplace(row.idiom.Yomi, row.where + " " + Utf16ToUtf8(row.idiom.Jukugo));
    EXPECT_TRUE(fresh) << row.where << " " << Utf16ToUtf8(row.idiom.Jukugo) << " reads "
                       << Utf16ToUtf8(row.idiom.Yomi) << " like " << at->second;
  }
}

}  // namespace
}  // namespace nurariko
