// Where a test sheet's idioms come from, and how many of them it asks.
#pragma once

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "common/learning_record.h"
#include "idioms/idiom.h"

namespace nurariko {

enum class SheetSource { Due, Missed, Shokyu, Chukyu, Jokyu, Builtin };

// The command line's names: due, missed, shokyu, chukyu, jokyu, builtin.
std::optional<SheetSource> SheetSourceNamed(const std::string& name);
// As the study book names it: 今日の復習, 間違えた熟語, 初級, …
const char* SheetSourceLabel(SheetSource source);

// The idioms of a source: a level's pack from the data folder, the built-in
// ones, the missed ones (most recently missed first) or today's reviews
// (lowest predicted recall first, as practice asks them), both from the
// learning record in the player's folder. Empty when there are none; also
// when the record cannot be read, which `error` then says (no record yet is
// no error). It reads files: a window asks for it on the record's worker
// thread (study/record_worker.h).
std::vector<Idiom> SourceIdioms(SheetSource source, const std::string& dataDir,
                                const std::string& userDataDir, RecordError* error = nullptr);

// The player's own idioms (追加問題.txt in the player's folder).
std::vector<Idiom> OwnIdioms(const std::string& userDataDir);

// `count` of them: the first ones of a ranked list (due, missed), a random
// choice in random order of a level or the built-in ones. Fewer when the
// source has fewer.
std::vector<Idiom> ChooseSheetIdioms(SheetSource source, std::vector<Idiom> idioms, std::size_t count,
                                     std::mt19937& rng);

}  // namespace nurariko
