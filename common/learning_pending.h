// Answers the game could not write to the learning record before it quit,
// kept beside it in gakushu.sqlite.pending until the next start writes them.
//
// UTF-8 text, one answer per line, eight fields separated by tabs: answer
// id, game id, idiom, reading, meaning, time (Unix seconds), result and mode
// (their numbers in learning_record.h). Backslash, tab, LF and CR inside a
// field are written \\, \t, \n and \r. A line that is no such row costs
// only that line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/learning_record.h"

namespace nurariko {

inline constexpr const char* kPendingSuffix = ".pending";
// The reader takes at most this much; the writer keeps the newest answers within it.
inline constexpr std::size_t kPendingFileCap = std::size_t(4) << 20;

std::string FormatPendingAnswers(const std::vector<AnswerRow>& answers,
                                 std::size_t maxBytes = kPendingFileCap);
std::vector<AnswerRow> ParsePendingAnswers(std::string_view bytes);

// Reads path + kPendingSuffix (bounded, regular files only); nothing when absent or unreadable.
std::vector<AnswerRow> ReadPendingAnswers(const std::string& recordPath);
// Replaces path + kPendingSuffix with `answers` (atomically); removes it when
// there are none. Throws std::system_error when it cannot.
void WritePendingAnswers(const std::string& recordPath, const std::vector<AnswerRow>& answers);

}  // namespace nurariko
