#include "game/core/questions_file.h"

#include <string>
#include <vector>

#include "common/files.h"
#include "game/core/startup.h"

namespace nurariko {

void ReadAdditionalQuestionsFile(Game& g) {
  // A file that cannot be read, or is too big to be one the player typed,
  // counts as missing, so start-up always completes.
  const auto bytes = ReadFileBounded(UserFile(g, "追加問題.txt"), kTextFileCap);
  std::vector<Idiom> added = bytes ? ParseAdditionalQuestions(*bytes) : std::vector<Idiom>{};
  g.s.question.AddedUsed.assign(added.size(), 0);
  g.s.question.AddedUsedCount = 0;
  g.s.catalogue.SetAdded(std::move(added));
}

}  // namespace nurariko
