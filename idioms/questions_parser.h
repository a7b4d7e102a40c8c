// The additional-questions text, data/追加問題.txt: fifteen free lines, then
// groups of three lines (idiom, meaning, reading) at fixed positions. Shared
// by the game, which reads it, and the study program, which edits it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "idioms/idiom.h"

namespace nurariko {

// Why the game leaves a group out.
enum class QuestionProblem { None, IdiomNotFourCharacters, MeaningBlank, ReadingBlank, IncompleteGroup };

struct QuestionGroup {
  Idiom idiom;
  QuestionProblem problem = QuestionProblem::None;
};

// The game's test of one group.
QuestionProblem CheckQuestion(const Idiom& idiom);
// Every group of a file's bytes in file order, those the game leaves out
// included; a last group of one or two lines comes as IncompleteGroup. The
// visitor returns false to stop.
void ForEachQuestionGroup(std::string_view bytes, const std::function<bool(QuestionGroup&&)>& visit);
// The first maxGroups groups, as ForEachQuestionGroup visits them.
std::vector<QuestionGroup> ParseQuestionGroups(std::string_view bytes, std::size_t maxGroups);
// The accepted groups of a file's bytes, in file order.
std::vector<Idiom> ParseAdditionalQuestions(std::string_view bytes);
// The file the game reads back as exactly these groups: the instruction
// lines, then three lines per idiom, UTF-8. A line break inside a text would
// shift every later group, so it becomes a space.
std::string FormatAdditionalQuestions(const std::vector<Idiom>& idioms);

}  // namespace nurariko
