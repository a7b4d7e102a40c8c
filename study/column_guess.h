// The first guess the import dialog offers: which columns of a table hold the
// idiom, its meaning and its reading, and whether the first record names them.
#pragma once

#include "study/delimited_text.h"
#include "study/study_dialogs.h"

namespace nurariko {

// Header names (四字熟語 / 熟語, 読み / よみ / 読み方, 意味 / いみ, …) win where
// the first record has at least two of them; the other columns, and tables
// without a header, are judged by what their records hold: four kanji, kana
// only, or longer text. Ties keep the questions file's own order.
ColumnChoice GuessColumns(const TextTable& table);

// The most fields any record of the table has.
std::size_t ColumnCount(const TextTable& table);

}  // namespace nurariko
