// The missed-idiom list in the shapes other programs import.
#pragma once

#include <string>
#include <vector>

#include "common/nigate_list.h"

namespace nurariko {

// CSV, UTF-8 with a byte-order mark, with a header record: idiom, reading,
// meaning, times missed, times right, last missed (local time with its offset
// from UTC, "2026-12-16T12:18:41+09:00").
std::string NigateCsv(const std::vector<NigateEntry>& entries);
// Flashcards, one per line: front (the idiom), a tab, back (the reading and
// the meaning on two lines, as HTML).
std::string NigateFlashcards(const std::vector<NigateEntry>& entries);

}  // namespace nurariko
