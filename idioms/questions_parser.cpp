#include "idioms/questions_parser.h"

#include <optional>

#include "common/encoding.h"
#include "common/questions_template.h"

namespace nurariko {

namespace {

// Lines the game never reads: room for instructions to the player.
constexpr std::size_t kFreeLines = 15;

// Lines end at CR LF, LF or a lone CR; a last line without an end counts,
// and a line end at the very end opens no further line.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}
  std::optional<std::string_view> Next() {
    if (pos_ >= text_.size()) return std::nullopt;
    std::size_t end = pos_;
    while (end < text_.size() && text_[end] != '\r' && text_[end] != '\n') ++end;
    const std::string_view line = text_.substr(pos_, end - pos_);
    pos_ = end + 1;
    if (end + 1 < text_.size() && text_[end] == '\r' && text_[end + 1] == '\n') ++pos_;
    return line;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// A meaning or reading must say something: empty, " " and "　" say nothing.
bool HasContent(const std::u16string& line) { return !line.empty() && line != u" " && line != u"\u3000"; }

std::string OneLine(std::u16string_view text) {
  std::string line = Utf16ToUtf8(text);
  for (char& c : line)
    if (c == '\r' || c == '\n' || c == '\0') c = ' ';
  return line;
}

}  // namespace

QuestionProblem CheckQuestion(const Idiom& idiom) {
  if (CharacterCount(idiom.Jukugo) != 4) return QuestionProblem::IdiomNotFourCharacters;
  if (!HasContent(idiom.Imi)) return QuestionProblem::MeaningBlank;
  if (!HasContent(idiom.Yomi)) return QuestionProblem::ReadingBlank;
  return QuestionProblem::None;
}

void ForEachQuestionGroup(std::string_view bytes, const std::function<bool(QuestionGroup&&)>& visit) {
  // The text ends at the first NUL: neither encoding uses a zero byte inside a character.
  bytes = bytes.substr(0, bytes.find('\0'));
  const std::string text = DecodeTextFile(bytes);
  LineReader lines(text);
  for (std::size_t i = 0; i < kFreeLines; ++i)
    if (!lines.Next()) return;
  while (const auto first = lines.Next()) {
    const auto second = lines.Next();
    const auto third = second ? lines.Next() : std::nullopt;
    Idiom idiom{Utf8ToUtf16(*first), Utf8ToUtf16(third.value_or("")), Utf8ToUtf16(second.value_or(""))};
    // An incomplete last group is dropped; the others keep their fixed positions.
    const QuestionProblem problem = third ? CheckQuestion(idiom) : QuestionProblem::IncompleteGroup;
    if (!visit({std::move(idiom), problem})) return;
  }
}

std::vector<QuestionGroup> ParseQuestionGroups(std::string_view bytes, std::size_t maxGroups) {
  std::vector<QuestionGroup> groups;
  ForEachQuestionGroup(bytes, [&](QuestionGroup&& group) {
    groups.push_back(std::move(group));
    return groups.size() < maxGroups;
  });
  return groups;
}

std::vector<Idiom> ParseAdditionalQuestions(std::string_view bytes) {
  std::vector<Idiom> added;
  ForEachQuestionGroup(bytes, [&](QuestionGroup&& group) {
    if (group.problem == QuestionProblem::None) added.push_back(std::move(group.idiom));
    return true;
  });
  return added;
}

std::string FormatAdditionalQuestions(const std::vector<Idiom>& idioms) {
  std::string text = kQuestionsFileTemplate;
  for (const auto& idiom : idioms)
    text += OneLine(idiom.Jukugo) + '\n' + OneLine(idiom.Imi) + '\n' + OneLine(idiom.Yomi) + '\n';
  return text;
}

}  // namespace nurariko
