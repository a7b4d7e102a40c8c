// The usage both Qt programs print for -h and --help: they take no options of
// their own besides Qt's standard ones.
#pragma once

namespace nurariko {

inline constexpr const char* kQtProgramSynopsis = "[Qtのオプション] [-h | --help]";
inline constexpr const char* kQtProgramOptions =
    "  -h, --help      この説明を表示します\n"
    "Qt の標準のオプション (-platform 名前 など) も使えます";

}  // namespace nurariko
