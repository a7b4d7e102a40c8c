#include "study/column_guess.h"

#include <QString>
#include <algorithm>
#include <array>
#include <string_view>

namespace nurariko {
namespace {

// Enough records to judge a column by; the rest of a large table adds nothing.
constexpr std::size_t kSampledRecords = 50;

enum Role { kIdiom, kMeaning, kReading, kRoles };

// Longest names first, so that 読み方 is taken before 読み is looked for.
constexpr std::array<std::array<std::string_view, 6>, kRoles> kHeaderNames{{
    {"四字熟語", "熟語", "見出し", "漢字", "idiom", "Idiom"},
    {"意味", "いみ", "説明", "解説", "meaning", "Meaning"},
    {"読み方", "ふりがな", "読み", "よみ", "reading", "Reading"},
}};

bool IsKanji(char32_t c) {
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x20000 && c <= 0x3FFFF) ||
         (c >= 0xF900 && c <= 0xFAFF) || c == U'々';
}

bool IsKana(char32_t c) { return (c >= 0x3041 && c <= 0x309F) || (c >= 0x30A0 && c <= 0x30FF); }

std::u32string Characters(const std::string& field) {
  return QString::fromStdString(field).trimmed().toStdU32String();
}

bool LooksLikeIdiom(const std::u32string& text) {
  return text.size() == 4 && std::all_of(text.begin(), text.end(), IsKanji);
}

bool LooksLikeReading(const std::u32string& text) {
  return text.size() >= 2 && std::all_of(text.begin(), text.end(), IsKana);
}

// A meaning is a phrase: longer than an idiom, or written with kanji and kana
// together, or with punctuation.
bool LooksLikeMeaning(const std::u32string& text) {
  if (text.size() > 8) return true;
  const bool kanji = std::any_of(text.begin(), text.end(), IsKanji);
  const bool kana = std::any_of(text.begin(), text.end(), IsKana);
  return text.size() > 4 && kanji && kana;
}

int NamedRole(const std::string& field) {
  for (int role = 0; role < kRoles; ++role)
    for (std::string_view name : kHeaderNames[std::size_t(role)])
      if (field.find(name) != std::string::npos) return role;
  return -1;
}

// score[column][role]: how many sampled records fit that role in that column.
std::vector<std::array<int, kRoles>> Scores(const TextTable& table, std::size_t first, std::size_t columns) {
  std::vector<std::array<int, kRoles>> score(columns, std::array<int, kRoles>{});
  const std::size_t end = std::min(table.size(), first + kSampledRecords);
  for (std::size_t r = first; r < end; ++r)
    for (std::size_t c = 0; c < table[r].size() && c < columns; ++c) {
      const std::u32string text = Characters(table[r][c]);
      score[c][kIdiom] += LooksLikeIdiom(text);
      score[c][kMeaning] += LooksLikeMeaning(text);
      score[c][kReading] += LooksLikeReading(text);
    }
  return score;
}

}  // namespace

std::size_t ColumnCount(const TextTable& table) {
  std::size_t columns = 0;
  for (const auto& record : table) columns = std::max(columns, record.size());
  return columns;
}

ColumnChoice GuessColumns(const TextTable& table) {
  const std::size_t columns = ColumnCount(table);
  if (table.empty() || columns == 0) return ColumnChoice{};
  if (columns < 3) {
    const int last = int(columns) - 1;
    return ColumnChoice{0, std::min(1, last), std::min(2, last), false};
  }

  std::array<int, kRoles> named{-1, -1, -1};
  int namesFound = 0;
  for (std::size_t c = 0; c < table[0].size(); ++c) {
    const int role = NamedRole(table[0][c]);
    if (role >= 0 && named[std::size_t(role)] < 0) {
      named[std::size_t(role)] = int(c);
      ++namesFound;
    }
  }
  const bool header = namesFound >= 2;
  const auto score = Scores(table, header ? 1 : 0, columns);

  // Every assignment of three different columns; a header's names are kept,
  // and the questions file's order wins a tie.
  std::array<int, kRoles> best{0, 1, 2};
  long bestScore = -1;
  const int n = int(columns);
  for (int i = 0; i < n; ++i)
    for (int m = 0; m < n; ++m)
      for (int r = 0; r < n; ++r) {
        if (i == m || m == r || i == r) continue;
        const std::array<int, kRoles> pick{i, m, r};
        bool keepsNames = true;
        for (int role = 0; role < kRoles; ++role)
          if (header && named[std::size_t(role)] >= 0 && named[std::size_t(role)] != pick[std::size_t(role)])
            keepsNames = false;
        if (!keepsNames) continue;
        long total = 0;
        for (int role = 0; role < kRoles; ++role)
          total += score[std::size_t(pick[std::size_t(role)])][std::size_t(role)];
        total = total * 4 + (i == 0) + (m == 1) + (r == 2);
        if (total > bestScore) {
          bestScore = total;
          best = pick;
        }
      }

  // Without names, a first record that fits none of the roles its column
  // plays below it is a header all the same (見出し in a language we do not
  // guess, say).
  bool skip = header;
  if (!header && table.size() > 1) {
    const std::u32string first = Characters(table[0][std::size_t(best[kIdiom])]);
    const auto below = Scores(table, 1, columns)[std::size_t(best[kIdiom])][kIdiom];
    const auto sampled = std::min(table.size() - 1, kSampledRecords);
    skip = !LooksLikeIdiom(first) && long(below) * 2 > long(sampled);
  }
  return ColumnChoice{best[kIdiom], best[kMeaning], best[kReading], skip};
}

}  // namespace nurariko
