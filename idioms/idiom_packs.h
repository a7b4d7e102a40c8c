// The idiom packs: idioms sorted by level that ship read-only in the data
// folder as packs/<name>.tsv and that the player switches on in settei.ini
// ([Questions] Packs=shokyu,chukyu,jokyu). Chosen packs join the catalogue
// after the built-in idioms and before the player's own.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "idioms/idiom.h"

namespace nurariko {

struct IdiomPackInfo {
  const char* name;   // as written in settei.ini and as the file's stem
  const char* label;  // as the settings window shows it
};

// In the order they join the catalogue, easiest first.
inline constexpr std::array<IdiomPackInfo, 3> kIdiomPacks{{
    {"shokyu", "初級"},
    {"chukyu", "中級"},
    {"jokyu", "上級"},
}};

inline constexpr const char* kPacksSection = "Questions";
inline constexpr const char* kPacksKey = "Packs";
// The first line of every pack file.
inline constexpr std::string_view kPackHeader = "idiom\treading\tmeaning";

// The pack file of a name, relative to the data folder.
std::string PackFileName(std::string_view name);

// The known pack names a Packs= value chooses, in kIdiomPacks order, each
// once; names are separated by commas, spaces around them do not count, and a
// name the game does not know is left out.
std::vector<std::string> ParsePackNames(std::string_view value);
// The Packs= value that ParsePackNames reads back as these names.
std::string FormatPackNames(const std::vector<std::string>& names);

// The idioms of a pack file's bytes, in file order: one idiom a line as idiom,
// reading and meaning separated by tabs, after the optional header line. A
// line is decoded on its own (UTF-8, else CP932), so a line in the wrong
// encoding or with the wrong number of fields costs that line only; a row the
// game could not ask (not four characters, no reading or meaning) is skipped.
std::vector<Idiom> ParseIdiomPack(std::string_view bytes);
// The idioms of a pack file; none when it is missing, unreadable or too big.
std::vector<Idiom> ReadIdiomPack(const std::string& path);
// The chosen packs of a data folder (trailing '/'), in kIdiomPacks order.
std::vector<Idiom> ReadChosenPacks(const std::string& dataDir, const std::vector<std::string>& names);

}  // namespace nurariko
