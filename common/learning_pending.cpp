/*
 * Turns answers into tab-separated lines and back, and keeps them in a file beside the record.
 * Writing escapes the text fields, drops the oldest lines over a byte cap and replaces the file in
 * one step. Reading applies the same cap, splits on the raw separators and only then unescapes, so
 * the field order in Line and ParsePendingAnswers must stay the same.
 */
#include "common/learning_pending.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <system_error>
#include <utility>

#include "common/encoding.h"
#include "common/files.h"
#include "common/split.h"
#include "common/tab_escape.h"

namespace nurariko {
namespace {

constexpr std::size_t kFields = 8;

bool Unescape(std::string_view field, std::string& out) {
  auto text = UnescapeTabField(field);
  if (!text) return false;
  out = std::move(*text);
  return true;
}

template <typename T>
bool Number(std::string_view text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end check is what refuses "12x";
  // a number too large for T comes back as an error.
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

std::string Line(const AnswerRow& a) {
  std::string line;
  for (const std::string* f : {&a.answerId, &a.gameId, &a.idiom, &a.reading, &a.meaning}) {
    line += EscapeTabField(*f);
    line += '\t';
  }
  line += std::to_string(a.answeredAt) + '\t' + std::to_string(int(a.result)) + '\t' +
          std::to_string(int(a.mode)) + '\n';
  return line;
}

std::string PendingPath(const std::string& recordPath) { return recordPath + kPendingSuffix; }

}  // namespace

std::string FormatPendingAnswers(const std::vector<AnswerRow>& answers, std::size_t maxBytes) {
  // The newest answers are kept when the file would grow past the cap.
  std::vector<std::string> lines;
  std::size_t bytes = 0;
  for (auto it = answers.rbegin(); it != answers.rend(); ++it) {
    std::string line = Line(*it);
    // Stops at the first line that does not fit instead of trying older, shorter ones, so the kept
    // answers have no gap: with a cap of 100 and lines of 40 bytes, the newest two stay.
    if (bytes + line.size() > maxBytes) break;
    bytes += line.size();
    lines.push_back(std::move(line));
  }
  std::string out;
  out.reserve(bytes);
  // The lines were gathered newest first; walking them backwards restores the order given.
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) out += *it;
  return out;
}

std::vector<AnswerRow> ParsePendingAnswers(std::string_view bytes) {
  std::vector<AnswerRow> out;
  for (const std::string_view line : SplitOn(bytes, '\n')) {
    if (line.empty() || !IsValidUtf8(line)) continue;
    const auto f = SplitOn(line, '\t');
    if (f.size() != kFields) continue;
    AnswerRow a;
    int result = 0, mode = 0;
    // The range checks keep the two enum casts below within the named values.
    if (!Unescape(f[0], a.answerId) || !Unescape(f[1], a.gameId) || !Unescape(f[2], a.idiom) ||
        !Unescape(f[3], a.reading) || !Unescape(f[4], a.meaning) || !Number(f[5], a.answeredAt) ||
        !Number(f[6], result) || !Number(f[7], mode) || result < 0 || result > 3 || mode < 0 || mode > 1 ||
        a.answerId.empty() || a.idiom.empty())
      continue;
    a.result = AnswerResult(result);
    a.mode = AnswerMode(mode);
    out.push_back(std::move(a));
  }
  return out;
}

std::vector<AnswerRow> ReadPendingAnswers(const std::string& recordPath) {
  const auto bytes = ReadFileBounded(PendingPath(recordPath), kPendingFileCap);
  return bytes ? ParsePendingAnswers(*bytes) : std::vector<AnswerRow>{};
}

void WritePendingAnswers(const std::string& recordPath, const std::vector<AnswerRow>& answers) {
  const std::string path = PendingPath(recordPath);
  if (answers.empty()) {
    // A file that is already gone is the state wanted here, so ENOENT is no error.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
      throw std::system_error(errno, std::generic_category(), "Cannot remove " + path);
    return;
  }
  WriteFileAtomically(path, FormatPendingAnswers(answers));
}

}  // namespace nurariko
