// Finding the game's other programs: executable regular files only, and
// never from a relative folder of PATH.
#include "common/sibling_program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/common/temp_folder.h"

namespace nurariko {
namespace {

namespace fs = std::filesystem;

// The script is never run; only its kind and permissions matter. Adding owner_exec leaves the read
// and write bits as they were.
void MakeProgram(const testing::TempFolder& folder, const std::string& name, bool executable) {
  folder.Write(name, "#!/bin/sh\n");
  if (executable) fs::permissions(folder / name, fs::perms::owner_exec, fs::perm_options::add);
}

TEST(SiblingProgram, BesideTakesTheFirstExecutableOfTheNames) {
  testing::TempFolder folder;
  EXPECT_EQ(ProgramBeside(folder.Dir(), {"Nurariko", "nurariko"}), std::nullopt);
  MakeProgram(folder, "Nurariko", false);
  // Folders normally carry execute bits too, so a check of permissions alone would accept this
  // one.
  fs::create_directory(folder / "nurariko");  // a folder is no program
  EXPECT_EQ(ProgramBeside(folder.Dir(), {"Nurariko", "nurariko"}), std::nullopt);
  MakeProgram(folder, "NurarikoStudy", true);
  // Nurariko exists but is not executable, so the search moves on to the second name.
  EXPECT_EQ(ProgramBeside(folder.Dir(), {"Nurariko", "NurarikoStudy"}), folder / "NurarikoStudy");
  EXPECT_EQ(ProgramBeside("", {"NurarikoStudy"}), std::nullopt);
}

TEST(SiblingProgram, OnPathSkipsEmptyAndRelativeFolders) {
  testing::TempFolder folder;
  MakeProgram(folder, "nurariko-test-game", true);
  const char* const old = std::getenv("PATH");
  // Copied because setenv may invalidate the pointer that getenv returned.
  const std::string saved = old ? old : "";
  const fs::path here = fs::current_path();
  fs::current_path(folder.Path());
  ::setenv("PATH", ":.:bin", 1);  // the current folder three ways
  EXPECT_EQ(ProgramOnPath("nurariko-test-game"), std::nullopt);
  ::setenv("PATH", ("/nonexistent::" + folder.Path().string()).c_str(), 1);
  // The missing folder and the empty entry are passed over without ending the search.
  EXPECT_EQ(ProgramOnPath("nurariko-test-game"), folder / "nurariko-test-game");
  // The working folder and PATH belong to the whole process, so both are put back for later tests,
  // and before the temporary folder is removed.
  fs::current_path(here);
  ::setenv("PATH", saved.c_str(), 1);
}

}  // namespace
}  // namespace nurariko
