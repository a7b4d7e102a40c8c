#pragma once
namespace nurariko {
// The fifteen instruction lines the additional-questions file ships with
// (UTF-8, each ending in "\n"); the game never reads them.
extern const char kQuestionsFileTemplate[];
}  // namespace nurariko
