#include "game/core/questions_file.h"

#include <iterator>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/player_files.h"
#include "common/profile_file.h"
#include "game/core/startup.h"
#include "idioms/idiom_packs.h"

namespace nurariko {

namespace {

std::vector<Idiom> ChosenPackIdioms(const Game& g) {
  const ProfileFile settings(SettingsFilePath(g.s.display.UserDataDir));
  const std::vector<std::string> names = ParsePackNames(settings.ReadString(kPacksSection, kPacksKey, ""));
  return ReadChosenPacks(g.s.display.DataDir, names);
}

}  // namespace

void ReadAdditionalQuestionsFile(Game& g) {
  std::vector<Idiom> added = ChosenPackIdioms(g);
  // A file that cannot be read, or is too big to be one the player typed,
  // counts as missing, so start-up always completes.
  const auto bytes = ReadFileBounded(UserFile(g, kQuestionsFileName), kTextFileCap);
  if (bytes) {
    std::vector<Idiom> own = ParseAdditionalQuestions(*bytes);
    added.insert(added.end(), std::make_move_iterator(own.begin()), std::make_move_iterator(own.end()));
  }
  g.s.question.AddedUsed.assign(added.size(), 0);
  g.s.question.AddedUsedCount = 0;
  g.s.catalogue.SetAdded(std::move(added));
}

}  // namespace nurariko
